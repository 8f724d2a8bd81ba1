#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The play-time milestones of a session, in seconds of real time.
enum class SessionThreshold {
    Session_1_Minutes = 0,
    Session_2_Minutes,
    Session_3_Minutes,
    Session_4_Minutes,
    Session_5_Minutes,
    Session_10_Minutes,
    Session_15_Minutes,
    Session_20_Minutes,
    Session_25_Minutes,
    Session_30_Minutes,
    Session_35_Minutes,
    Session_40_Minutes,
    Session_45_Minutes,
    Session_50_Minutes,
};

// Measures how long the session has lasted in real time (unaffected by the time scale) and
// sends one analytics event at each milestone from 1 to 50 minutes whose switch is on. The
// count starts when the scene starts and ends with the component; the first check comes 1.5 s
// after the start with the counter at 0, so the 1-minute milestone fires at 61.5 s.
class KorvuSessionAnalyticsManager : public engine::Behaviour {
public:
    static KorvuSessionAnalyticsManager* Instance();

    bool for1minutes = true;
    bool for2minutes = true;
    bool for3minutes = true;
    bool for4minutes = true;
    bool for5minutes = true;
    bool for10minutes = true;
    bool for15inutes = true;
    bool for20inutes = true;
    bool for25inutes = true;
    bool for30inutes = true;
    bool for35inutes = true;
    bool for40inutes = true;
    bool for45inutes = true;
    bool for50inutes = true;

    int currentMinutes = 0;

    // One static event per milestone; no game code subscribes.
    static inline engine::Event<> on1minuteMethod, on2minuteMethod, on3minuteMethod,
        on4minuteMethod, on5minuteMethod, on10minuteMethod, on15minuteMethod, on20minuteMethod,
        on25minuteMethod, on30minuteMethod, on35minuteMethod, on40minuteMethod, on45minuteMethod,
        on50minuteMethod;

    static constexpr int kMilestoneCount = 14;
    static constexpr int kLastSecond = 3000;
    struct Milestone {
        int seconds;
        SessionThreshold threshold;
        const char* eventName;
        bool KorvuSessionAnalyticsManager::*enabled;
        engine::Event<>* reached;
    };
    static const std::array<Milestone, kMilestoneCount>& Milestones();

    void Awake() override;
    void Start() override;

private:
    engine::Coroutine CountSession();
    void Reach(const Milestone& milestone);
};
