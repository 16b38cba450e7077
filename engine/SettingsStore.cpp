#include "engine/SettingsStore.h"

// First cut: the full store follows in the next commit.

namespace engine {

struct SettingsStore::Stored {};

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::getBoolForKey(const std::string&, bool defaultValue) { return defaultValue; }
int SettingsStore::getIntegerForKey(const std::string&, int defaultValue) { return defaultValue; }
std::string SettingsStore::getStringForKey(const std::string&, const std::string& defaultValue) { return defaultValue; }
bool SettingsStore::setBoolForKey(const std::string&, bool) { return false; }
bool SettingsStore::setIntegerForKey(const std::string&, int) { return false; }
bool SettingsStore::setStringForKey(const std::string&, const std::string&) { return false; }
bool SettingsStore::hasKey(const std::string&) { return false; }
bool SettingsStore::deleteValueForKey(const std::string&) { return false; }
std::vector<SettingsStore::Entry> SettingsStore::entries() { return {}; }
void SettingsStore::open(const std::string& directory) { directory_ = directory; }
void SettingsStore::open() { directory_.clear(); }
void SettingsStore::close() {}
std::string SettingsStore::path() { return path_; }

}  // namespace engine
