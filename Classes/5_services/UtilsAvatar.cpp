// Avatars: pictures from the image cache put into sprites.
#include <string>

#include "5_services/Utils.h"
#include "5_services/images/crosspromotion.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"
#include "engine/files/FileUtils.h"

namespace {

constexpr const char* kAvatarFolder = "j53_ava/";

void requestAvatar(engine::Sprite* sprite, float size, const std::string& address, bool retried) {
    // The cache keeps the sprite alive until this runs, on the GL thread.
    auto show = [sprite, size, address, retried](bool success, const std::string& path) {
        if (!success || path.empty()) return;
        engine::Texture2D* picture = engine::Director::getInstance()->getTextureCache()->addImage(path);
        if (!picture) {
            // A stored picture that no longer loads is dropped and fetched once more.
            engine::FileUtils::getInstance()->removeFile(path);
            if (!retried) {
                engine::log("avatar: stored picture does not load; downloading it again");
                requestAvatar(sprite, size, address, true);
            }
            return;
        }
        const engine::Size pictureSize = picture->getContentSize();
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(picture, engine::Rect(engine::Vec2::ZERO, pictureSize));
        if (!frame || pictureSize.width <= 0.0f) return;
        sprite->setScale(size / pictureSize.width);
        sprite->setSpriteFrame(frame);
    };
    crosspromotion::loadImage(address, show, true, kAvatarFolder, true, sprite);
}

}  // namespace

void Utils::loadAvatar(engine::Sprite* sprite, float size, const std::string& address) {
    if (!sprite || address.size() < 2) return;
    requestAvatar(sprite, size, address, false);
}
