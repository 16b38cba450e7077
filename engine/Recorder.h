#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Node;
struct NodeShot;

// A recording of what the player sees and hears and of what the game
// stores, as lines of text that are the same on every run of the same input.
//
// Off unless started: the hooks in the engine and the database ask active()
// and do nothing more when it is null. While on, every frame ends with the
// running scene compared against the one before, and each node whose drawn
// state changed gives one line:
//
//   <frame> <path> + <every field>     the node appeared (its subtree too)
//   <frame> <path> <changed fields>    it changed
//   <first>..<last> <path> <field>=<from>..<to>
//                                      it moved in one direction from frame
//                                      to frame (pauses of up to 3 frames)
//   <frame> <path> -                   it left (only the top of a subtree)
//
// and the calls in between give a line each, in the order they came:
//
//   <frame> sound <call> <file> ...    music and effects
//   <frame> setting <key> = <type> <value> [refused]
//   <frame> db <statement> [<bound values>] [refused]
//
// <frame> counts the frames since the start; a call made between two frames
// (a tap) carries the number of the frame that follows it. <path> names the
// node from its scene: each step is the class, then 'name' and #tag when
// set; a node without a name adds what it showed when first seen, (picture)
// for a sprite or a button, "text" for a label (its first letters, spaces as
// _); then [k] for the k-th of its equals (the first has none), numbered as
// they appear, lowest free number first. A step is kept while the node stays
// under its parent, so that a sibling added or taken away renames none of
// the others.
//
// Fields: pic (picture: file or frame), pos, anchor, scale, rot, opacity,
// colour, visible, z and after (the sibling drawn just before: drawing
// order), text (what a label shows now), font (the bitmap font file it is
// drawn in), enabled (buttons and menus), and
// for a progress bar its percentage and the part of its picture it shows.
// Positions, scales and angles are rounded (0.1 unit, 0.01, 0.1 degree), so
// arithmetic that differs in its last bits gives the same lines.
class Recorder {
  public:
    static Recorder* active() { return active_; }

    // Starts a recording (a running one is dropped); stop() ends it and
    // returns its lines.
    static void start();
    static std::vector<std::string> stop();

    // A line of a call: "sound ...", "setting ...", "db ...".
    void note(const std::string& what);
    // The end of a frame, with the scene that is drawn (null for none).
    void frameEnded(const Node* scene);

    ~Recorder();

  private:
    Recorder();
    struct Shots;
    // Tells the stretch of frames a node has been moving in, if any.
    void endStretch(NodeShot& shot);

    static inline Recorder* active_ = nullptr;
    long frame_ = 0;
    std::vector<std::pair<long, std::string>> lines_;  // the frame a line starts in, and the line
    std::unique_ptr<Shots> shots_;
};

}  // namespace engine
