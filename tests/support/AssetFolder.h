#pragma once

#include <string>

#include "engine/FileUtils.h"

namespace engine::test {

// Makes `folder` the asset folder while it lives, then puts the one before
// back (the asset lookup opens nothing outside the asset folder, so a test
// that writes its own assets names their folder so).
class AssetFolder {
  public:
    explicit AssetFolder(const std::string& folder) : previous_(FileUtils::getInstance().assetRoot()) {
        FileUtils::getInstance().setAssetRoot(folder);
    }
    ~AssetFolder() { FileUtils::getInstance().setAssetRoot(previous_); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

  private:
    std::string previous_;
};

}  // namespace engine::test
