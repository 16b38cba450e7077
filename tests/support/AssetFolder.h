#pragma once

#include <string>

#include <optional>

#include "engine/FileUtils.h"
#include "support/EngineTest.h"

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

// The engine fixture with its writable folder as the asset folder too: for
// tests that write the fonts and pictures they read.
class AssetsInItsFolderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.emplace(writableDir());
    }
    void TearDown() override {
        assets_.reset();
        EngineTest::TearDown();
    }

  private:
    std::optional<AssetFolder> assets_;
};

}  // namespace engine::test
