#include "app/StartFailure.h"

namespace {
std::string& failure() {
    static std::string reason;
    return reason;
}
}  // namespace

const std::string& StartFailure() {
    return failure();
}

void SetStartFailure(const std::string& reason) {
    failure() = reason;
}
