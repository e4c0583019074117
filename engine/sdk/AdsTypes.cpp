/*
 * Turns the ad enums into fixed text. Each switch lists its enumerators without a default, so a
 * compiler that warns about unhandled enum values can point at one added later.
 */
#include "engine/sdk/AdsTypes.h"

namespace engine::sdk {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "App open";
    }
    // Reached only by a value cast from outside the enum, which reads as the first enumerator; the
    // two functions below do likewise.
    return "Banner";
}

const char* ToString(AdContentRating rating) {
    switch (rating) {
        case AdContentRating::G: return "G";
        case AdContentRating::PG: return "PG";
        case AdContentRating::T: return "T";
        case AdContentRating::MA: return "MA";
    }
    return "G";
}

const char* ToString(AdsErrorCode code) {
    switch (code) {
        case AdsErrorCode::NoFill: return "NoFill";
        case AdsErrorCode::ScriptedFailure: return "ScriptedFailure";
        case AdsErrorCode::NotReady: return "NotReady";
        case AdsErrorCode::AlreadyShowing: return "AlreadyShowing";
        case AdsErrorCode::NotInitialised: return "NotInitialised";
    }
    return "NoFill";
}

}  // namespace engine::sdk
