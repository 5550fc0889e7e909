#pragma once

// Every public header of the engine.

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/view/GLContextAttrs.h"
#include "engine/view/GLView.h"

#if __has_include("engine/base/Value.h")
#include "engine/base/Value.h"
#endif

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/network/HttpClient.h"
#include "engine/settings/UserDefault.h"
