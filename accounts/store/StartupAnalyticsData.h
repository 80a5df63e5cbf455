/*
 * Keeps the facts remembered from one start of the app to the next, and maps them to JSON through
 * Describe. The member initialisers are the values of a fresh record, with no starts counted yet.
 */
#pragma once

#include "core/Languages.h"
#include "engine/json/DateTime.h"
#include "engine/json/Json.h"

namespace marivel {

// The start-up record, the content of "LocalStartupData.json".
struct StartupAnalyticsData {
    bool isNarrationEnabled = true;
    bool isBackgroundMusicEnabled = true;
    Languages languageCode = Languages::_en; // written as a number
    bool hideIntroBanner = false;
    int startUpCount = 0;
    engine::json::DateTime lastDateStarted; // the smallest date-time until first set
    bool testTextOverFlow = false;

    static void Describe(engine::json::Fields<StartupAnalyticsData>& f) {
        f.Field("isNarrationEnabled", &StartupAnalyticsData::isNarrationEnabled);
        f.Field("isBackgroundMusicEnabled", &StartupAnalyticsData::isBackgroundMusicEnabled);
        // With no EnumAsName here, unlike the language in SettingsQELData, the file holds the
        // enum's number, so renumbering Languages would change what existing files mean.
        f.Field("languageCode", &StartupAnalyticsData::languageCode);
        f.Field("hideIntroBanner", &StartupAnalyticsData::hideIntroBanner);
        f.Field("startUpCount", &StartupAnalyticsData::startUpCount);
        f.Field("lastDateStarted", &StartupAnalyticsData::lastDateStarted);
        f.Field("testTextOverFlow", &StartupAnalyticsData::testTextOverFlow);
    }
};

} // namespace marivel
