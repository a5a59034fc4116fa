#include "client/app/SocialShare.h"

#include "client/core/ShareManger.h"

void initSocialShare() {
    ShareManger::initShareData();
}
