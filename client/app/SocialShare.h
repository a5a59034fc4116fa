#pragma once

namespace qb {

// The start-up step that sets up social sharing (the share service and its WeChat and QQ keys).
// The application delegate calls it last, after registering with the WeChat app.
void initSocialShare();

}  // namespace qb
