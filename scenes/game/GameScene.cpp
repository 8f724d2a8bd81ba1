// The game scene: the casino entrance at evening, the counter, the shop corner, the rule
// marquee, the queue's points, the visitors' pool, the player and the screen, all wired to the
// scene's controller.
#include <map>
#include <string>

#include "game/session/GameManager.h"
#include "scenes/game/CounterAndShop.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/GameScreen.h"
#include "scenes/game/GameTutorial.h"
#include "scenes/game/PlayerControlsBuilder.h"
#include "scenes/game/PlayerRigBuilder.h"
#include "scenes/game/RuleBoard.h"
#include "scenes/game/RulePictures.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/Venue.h"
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

Transform* Point(const char* name, Transform& parent, Vector3 position, float yaw) {
    Transform& point = GameObject::Create(name, &parent)->transform();
    point.setPosition(position);
    point.setEulerAngles({0, yaw, 0});
    return &point;
}

// From the street corner along the carpet to the counter; in through the door, or back out
// to the street.
QueuePoints BuildQueuePoints() {
    Transform& root = GameObject::Create("Queue Points")->transform();
    return {&root,
            Point("spawnPos", root, {-5.5f, 0.0f, 6.2f}, 120.0f),
            Point("waitPos", root, {0.3f, 0.0f, 3.4f}, 180.0f),
            Point("standPos", root, {0.3f, 0.0f, 0.35f}, 180.0f),
            Point("acceptedPos", root, {0.9f, 0.0f, 3.6f}, 20.0f),
            Point("acceptedPos2", root, {2.8f, 0.0f, 9.2f}, 0.0f),
            Point("rejectedPos1", root, {0.0f, 0.0f, 3.6f}, -60.0f),
            Point("rejectedPos2", root, {-9.0f, 0.0f, 7.5f}, -90.0f)};
}

GameObject* BuildImmersiveBoard() {
    Transform& board = GameObject::Create("Immersive Board")->transform();
    board.setPosition({-6.1f, 3.9f, 6.85f});
    Shape(PrimitiveType::Cube, "Poster", {0, 0, 0.02f}, {2.4f, 1.4f, 0.06f},
          Material::Create("Poster", palette::crimson), &board);
    Shape(PrimitiveType::Cube, "Poster Frame", {0, 0, 0.05f}, {2.56f, 1.56f, 0.04f},
          Metal("Poster Gold", palette::gold, Color::FromRGBA8(40, 26, 0)), &board);
    WorldText("Poster Title", "JACKPOT", {0, 0.22f, -0.02f}, 0.38f, palette::gold, &board);
    WorldText("Poster Line", "NIGHT", {0, -0.28f, -0.02f}, 0.3f, palette::cream, &board);
    return &board.gameObject();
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
    Transform* visitorHead =
        Point("Visitor Head", *queue.root, queue.stand->position() + Vector3{0, 1.55f, 0}, 0);
    std::map<std::string, TutorialPlace> places{
        {"visitor", place("Arrow Visitor", visitorHead, 0.45f)},
        {"shopkeeper", place("Arrow Shopkeeper", counter.shopkeeper, 2.1f)},
        {"counter", place("Arrow Counter", counter.table[2].get(), 0.1f)},
        {"stamps", place("Arrow Stamps", counter.table[6].get(), 0.1f)},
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
    BuildVisitorPool(nullptr, queue.spawn);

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
    game->immersiveBoard = BuildImmersiveBoard();
    WireRules(*game, board, ui, pictures);
    WireScreen(*game, ui);
    WireTutorial(*game, queue, counter, *venue.boardSpot);
    BuildPlayerControls(*game, player, ui, counter);
    holder->SetActive(true);
}

}  // namespace

SceneEntry GameSceneEntry() {
    return {"Game", BuildGame};
}
