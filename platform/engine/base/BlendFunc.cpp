/*
 * Defines the named factor pairs; premultiplied colours take a source factor of one because alpha
 * is already multiplied in.
 */
#include "engine/base/BlendFunc.h"

namespace engine {
namespace {

constexpr unsigned int kZero = 0;
constexpr unsigned int kOne = 1;
constexpr unsigned int kSrcAlpha = 0x0302;
constexpr unsigned int kOneMinusSrcAlpha = 0x0303;

}  // namespace

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kSrcAlpha, kOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kOne, kOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{kSrcAlpha, kOne};
const BlendFunc BlendFunc::DISABLE{kOne, kZero};

}  // namespace engine
