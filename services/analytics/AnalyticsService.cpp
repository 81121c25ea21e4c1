/*
 * Counts the start requests of the whole process and logs only the first, so repeated calls change
 * nothing but the count.
 */
#include "services/analytics/AnalyticsService.h"

#include "engine/core/Log.h"

namespace hr {
namespace {
int initializeCount = 0;
} // namespace

void AnalyticsService::Initialize() {
    if (initializeCount++ == 0) Log::info("{}: started", Name);
}

bool AnalyticsService::IsInitialized() { return initializeCount > 0; }

int AnalyticsService::InitializeCount() { return initializeCount; }

} // namespace hr
