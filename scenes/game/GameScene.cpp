// The game scene: the casino entrance at evening, the counter, the shop corner, the rule
// marquee, the queue's points, the visitors' pool, the player and the screen, all wired to the
// scene's controller.
#include <map>
#include <string>

#include "engine/render/BlobShadow.h"
#include "engine/render/FieldOfViewFit.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "scenes/game/CounterAndShop.h"
#include "scenes/game/FeedbackBuilder.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/GameScreen.h"
#include "scenes/game/GameTutorial.h"
#include "scenes/game/ImmersiveAdBoard.h"
#include "scenes/game/PlayerControlsBuilder.h"
#include "scenes/game/PlayerRigBuilder.h"
#include "scenes/game/RewardedShelf.h"
#include "scenes/game/RuleBoard.h"
#include "scenes/game/RulePictures.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/ShopCorner.h"
#include "scenes/game/Venue.h"
#include "scenes/game/outfits/Wardrobe.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/tools/InspectionTools.h"
#include "scenes/game/visitors/VisitorBodies.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr Vector3 kPlayerSpot{0.0f, 0.0f, -3.45f};

struct QueuePoints {
    Transform* root;
    Transform* spawn;
    Transform* wait;
    Transform* stand;
    Transform* accepted;
    Transform* accepted2;
    Transform* rejected1;
    Transform* rejected2;
};

// From the street corner along the carpet to the counter; in through the door, or back out
// to the street. The root stays at the origin, so the points' local poses are world poses. The
// waiting place lies beyond the ropes' end, so the one walking in or away passes it at arm's
// length, and every leg keeps clear of the planters and the posts.
QueuePoints BuildQueuePoints() {
    Transform& root = GameObject::Create("Queue Points")->transform();
    return {&root,
            &ChildAt("spawnPos", root, {-5.5f, 0.0f, 5.2f}, {0, 120.0f, 0}),
            &ChildAt("waitPos", root, {0.3f, 0.0f, 4.9f}, {0, 180.0f, 0}),
            &ChildAt("standPos", root, {0.3f, 0.0f, 0.35f}, {0, 180.0f, 0}),
            &ChildAt("acceptedPos", root, {1.2f, 0.0f, 3.6f}, {0, 20.0f, 0}),
            &ChildAt("acceptedPos2", root, {2.8f, 0.0f, 9.2f}, {0, 0.0f, 0}),
            &ChildAt("rejectedPos1", root, {0.0f, 0.0f, 3.6f}, {0, -60.0f, 0}),
            &ChildAt("rejectedPos2", root, {-9.0f, 0.0f, 7.5f}, {0, -90.0f, 0})};
}

// Every body of the pool casts a soft shadow from its hips, so it stands on the pavement.
void AddVisitorShadows(GameObject& pool) {
    for (int i = 0; i < pool.transform().childCount(); ++i) {
        if (Transform* hips = pool.transform().GetChild(i)->FindDeep("Hips"))
            hips->gameObject().AddComponent<BlobShadow>()->radius = 0.36f;
    }
}

// A furious visitor at the stand position reaches the doorkeeper behind the counter, but not
// from the waiting place or the road.
void ReachAcrossTheCounter(GameObject& pool, const Transform& stand) {
    constexpr float kArmsLength = 0.5f;
    float reach = Vector3::Distance(stand.position(), kPlayerSpot) + kArmsLength;
    for (const Ref<Visitor>& visitor : pool.GetComponent<VisitorPool>()->allVisitors)
        visitor->punchRange = reach;
}

void WireRules(GameManager& game, const RuleBoard& board, const GameScreen& ui,
               const std::vector<RulePicture>& pictures) {
    game.ruleDisplay = board.display;
    for (size_t i = 0; i < pictures.size(); ++i) {
        Rule rule;
        rule.uiImg = ui.ruleImages[i];
        rule.boardImg = board.pictures[i];
        rule.allowedPicture = pictures[i].allowed;
        rule.forbiddenPicture = pictures[i].forbidden;
        board.display->ruleList.push_back(rule);
    }
    for (Image* image : ui.ruleImages)
        image->gameObject().SetActive(false);
}

void WireScreen(GameManager& game, const GameScreen& ui) {
    game.levelText = ui.levelText;
    game.levelTextBg = ui.levelTextBg;
    game.moneyUiText = ui.moneyUiText;
    game.VipPanel = ui.vipPanel;
    game.revivePanel = ui.revivePanel;
    game.reviveCounterText = ui.reviveCounterText;
    game.reviveFiller = ui.reviveFiller;
    game.redFade = ui.redFade;
    game.tutFade = ui.tutFade;
    game.tutText = ui.tutText;
    game.tutTextBg = ui.tutTextBg;
    Ref<GameManager> self(game);
    ui.settingsButton->onClick.Add([self] { self->OpenSetting(); }, self);
    ui.cashButton->onClick.Add([self] { self->GetRewardCash(); }, self);
    ui.skipTutorialButton->onClick.Add([self] { self->SkipTutorial(); }, self);
}

void WireTutorial(GameManager& game, const QueuePoints& queue, const CounterPoints& counter,
                  Transform& board) {
    auto place = [](const char* name, Transform* point, float arrowHeight) {
        GameObject* arrow =
            arrowHeight > 0
                ? BuildTutorialArrow(name, point->position() + Vector3{0, arrowHeight, 0})
                : nullptr;
        return TutorialPlace{point, arrow};
    };
    Transform* visitorHead = &ChildAt("Visitor Head", *queue.root,
                                      queue.stand->position() + Vector3{0, 1.55f, 0}, {0, 0, 0});
    std::map<std::string, TutorialPlace> places{
        {"visitor", place("Arrow Visitor", visitorHead, 0.4f)},
        {"shopkeeper", place("Arrow Shopkeeper", counter.shopkeeper, 2.1f)},
        {"counter", place("Arrow Counter", &counter.Spot(CounterSpots::BreathAnalyzer), 0.35f)},
        {"stamps", place("Arrow Stamps", &counter.Spot(CounterSpots::GreenStamp), 0.35f)},
        {"board", {&board, nullptr}},
        {"queue", {queue.wait, nullptr}},
    };
    game.tutorialData = LoadTutorialSteps(places, game);
}

void BuildGame() {
    RegisterAssetLoaders();
    VenuePoints venue = BuildVenue();
    CounterPoints counter = BuildCounterAndShop();
    std::vector<RulePicture> pictures = LoadRulePictures();
    RuleBoard board = BuildRuleBoard(*venue.boardSpot, pictures);
    GameScreen ui = BuildGameScreen(pictures);
    PlayerRig player = BuildPlayerRig(kPlayerSpot, counter.sellPos);
    QueuePoints queue = BuildQueuePoints();
    RegisterWardrobe();
    GameObject& pool = *BuildVisitorPool(nullptr, queue.spawn);
    AddVisitorShadows(pool);
    ReachAcrossTheCounter(pool, *queue.stand);
    for (const Ref<Visitor>& visitor : pool.GetComponent<VisitorPool>()->allVisitors)
        PrepareForXRay(*visitor);

    GameObject* holder = GameObject::Create("GameManager");
    holder->SetActive(false);  // wired first, so that it wakes up complete
    auto* game = holder->AddComponent<GameManager>();
    game->spawnPos = queue.spawn;
    game->waitPos = queue.wait;
    game->standPos = queue.stand;
    game->acceptedPos = queue.accepted;
    game->acceptedPos2 = queue.accepted2;
    game->rejectedPos1 = queue.rejected1;
    game->rejectedPos2 = queue.rejected2;
    game->moneyText = counter.moneyText;
    game->table = counter.table;
    game->playerCamera = player.camera;
    game->cameraLook = player.player->transform().Find("Camera Rig");
    game->playerHead = player.player->transform().Find("Camera Rig/Head");
    game->immersiveBoard = BuildImmersiveAdBoard();
    AddPlayerPresence(*player.player);
    WireRules(*game, board, ui, pictures);
    WireScreen(*game, ui);
    WireTutorial(*game, queue, counter, *venue.boardSpot);
    BuildPlayerControls(*game, player, ui, counter);
    BuildDecisionFeedback(*player.hands, ui);
    WireSale(*player.hands, player.camera->transform(), counter.sellPos);
    RewardedPropsHandler* shelf = BuildRewardedShelf(counter);
    OfferRewardedProps(*shelf);
    BuildSpecialOffer(ui, *shelf);
    WireRewardedBadges(*player.hands, ui);
    // On a portrait screen the view widens so both stamps and the board stay in sight.
    if (player.camera != nullptr) player.camera->gameObject().AddComponent<FieldOfViewFit>();
    BuildCounterProps(counter);
    BuildInspectionTools(counter);
    holder->SetActive(true);
}

}  // namespace

SceneEntry GameSceneEntry() {
    return {"Game", BuildGame};
}
