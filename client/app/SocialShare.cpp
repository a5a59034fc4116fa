/*
 * Forwards the social-sharing start-up step to ShareManger::initShareData.
 */
#include "client/app/SocialShare.h"

#include "client/core/ShareManger.h"

namespace qb {

void initSocialShare() {
    ShareManger::initShareData();
}

}  // namespace qb
