#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/AdmobHelper.h"

// Stands in for the host activity while it lives: records every method the
// bridge asks for, in order, and answers the queries named in `trueQueries`.
class RecordingAdHost : public AdHost {
  public:
    RecordingAdHost() : previous_(AdmobHelper::GetHost()) { AdmobHelper::SetHost(this); }
    ~RecordingAdHost() override { AdmobHelper::SetHost(previous_); }
    RecordingAdHost(const RecordingAdHost&) = delete;
    RecordingAdHost& operator=(const RecordingAdHost&) = delete;

    bool Query(const char* method) override {
        calls.emplace_back(method);
        return trueQueries.count(method) > 0;
    }
    void Call(const char* method) override { calls.emplace_back(method); }

    std::set<std::string> trueQueries;
    std::vector<std::string> calls;

  private:
    AdHost* previous_ = nullptr;
};
