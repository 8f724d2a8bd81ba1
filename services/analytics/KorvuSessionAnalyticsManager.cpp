/*
 * Counts a session in real time with one coroutine and reports each milestone it passes. Start
 * launches the count, which walks the milestone table once per counted second and hands a match to
 * Reach, where the analytics event, the minute field and the static event are handled. The
 * analysis manager has to be registered within the first half second, because the count looks for
 * it once and gives up otherwise.
 */
#include "services/analytics/KorvuSessionAnalyticsManager.h"

#include "engine/core/Time.h"
#include "services/analytics/KorvuAnalysisManager.h"

namespace {

using Self = KorvuSessionAnalyticsManager;

engine::ObjectHandle& InstanceHandle() {
    static engine::ObjectHandle handle;
    return handle;
}

// Waits until an absolute moment of real time, so that a long count does not drift by the
// fraction of a frame each one-second wait would add.
engine::WaitAwaiter UntilRealTime(double moment) {
    // The awaited value is a point on the clock, not a duration, so callers pass start plus an
    // offset.
    return {{engine::WaitCondition::Kind::RealTime, moment}};
}

}  // namespace

const std::array<Self::Milestone, Self::kMilestoneCount>& Self::Milestones() {
    using T = SessionThreshold;
    // Each row ties a second to its switch and event by pointer, so a new milestone needs a row
    // here, a larger kMilestoneCount and, past 3000 seconds, a larger kLastSecond.
    static const std::array<Milestone, kMilestoneCount> milestones{{
        {60, T::Session_1_Minutes, "Session_1_Minutes", &Self::for1minutes, &on1minuteMethod},
        {120, T::Session_2_Minutes, "Session_2_Minutes", &Self::for2minutes, &on2minuteMethod},
        {180, T::Session_3_Minutes, "Session_3_Minutes", &Self::for3minutes, &on3minuteMethod},
        {240, T::Session_4_Minutes, "Session_4_Minutes", &Self::for4minutes, &on4minuteMethod},
        {300, T::Session_5_Minutes, "Session_5_Minutes", &Self::for5minutes, &on5minuteMethod},
        {600, T::Session_10_Minutes, "Session_10_Minutes", &Self::for10minutes, &on10minuteMethod},
        {900, T::Session_15_Minutes, "Session_15_Minutes", &Self::for15inutes, &on15minuteMethod},
        {1200, T::Session_20_Minutes, "Session_20_Minutes", &Self::for20inutes, &on20minuteMethod},
        {1500, T::Session_25_Minutes, "Session_25_Minutes", &Self::for25inutes, &on25minuteMethod},
        {1800, T::Session_30_Minutes, "Session_30_Minutes", &Self::for30inutes, &on30minuteMethod},
        {2100, T::Session_35_Minutes, "Session_35_Minutes", &Self::for35inutes, &on35minuteMethod},
        {2400, T::Session_40_Minutes, "Session_40_Minutes", &Self::for40inutes, &on40minuteMethod},
        {2700, T::Session_45_Minutes, "Session_45_Minutes", &Self::for45inutes, &on45minuteMethod},
        {3000, T::Session_50_Minutes, "Session_50_Minutes", &Self::for50inutes, &on50minuteMethod},
    }};
    return milestones;
}

Self* Self::Instance() {
    return static_cast<Self*>(engine::Object::Resolve(InstanceHandle()));
}

void Self::Awake() {
    // A later component replaces an earlier one as the registered instance.
    InstanceHandle() = handle();
}

void Self::Start() {
    StartCoroutine(CountSession());
}

engine::Coroutine Self::CountSession() {
    const double start = engine::Time::CurrentClock().unscaledTime;
    co_await UntilRealTime(start + 0.5);
    currentMinutes = 0;
    // Ending here means that neither the analytics events nor the static ones are raised in this
    // session.
    if (KorvuAnalysisManager::Registered() == nullptr) co_return;
    for (int counter = 0;; ++counter) {
        // The counter rises by exactly one per pass, so a long frame delays a check but cannot
        // skip the equality test below. Second 3000 is checked at start + 3001.5.
        co_await UntilRealTime(start + 1.5 + counter);
        for (const Milestone& milestone : Milestones()) {
            if (counter == milestone.seconds && this->*milestone.enabled) Reach(milestone);
        }
        // Tested after the table walk, so the 50-minute row at second 3000 is still handled before
        // the count ends.
        if (counter >= kLastSecond) co_return;
    }
}

void Self::Reach(const Milestone& milestone) {
    KorvuAnalysisManager* manager = KorvuAnalysisManager::Registered();
    // The manager is looked up again because it may have gone since the count began. sendAnalytics
    // gates only the analytics event; the minute field and the static event follow regardless.
    if (manager != nullptr && manager->sendAnalytics) manager->CustomEvent(milestone.eventName);
    currentMinutes = milestone.seconds / 60;
    milestone.reached->Invoke();
}
