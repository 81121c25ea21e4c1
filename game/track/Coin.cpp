#include "game/track/Coin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/data/Tags.h"

namespace hr {
namespace {

constexpr float kPickUpDistance = 0.15f;
constexpr float kEffectSeconds = 1;

} // namespace

void Coin::SetData(Node* newTarget, float speed) {
    target = newTarget;
    attractSpeed = speed;
}

void Coin::onFirstFrame() {
    if (!_collider) SetUp();
}

void Coin::SetUp() {
    _collider = node().getComponent<SphereCollider>();
    if (!_collider) {
        Log::error("Coin \"{}\" has no sphere collider; no magnet can catch it", node().name());
        return;
    }
    _collider->setRadius(coinRadius);
    _collider->setTrigger(true);
    node().setTag(Tags::coin);
}

void Coin::onFrame() {
    if (!target) return;
    const Vec3 goal = target->position();
    const Vec3 moved = moveTowards(node().position(), goal, attractSpeed * engine().time().deltaTime());
    node().setPosition(moved);
    if (distance(moved, goal) < kPickUpDistance) Picked();
}

void Coin::Picked() {
    playPickupEffect();
    GameConstants::collectedCoins += 1;
    node().setActive(false);
}

void Coin::playPickupEffect() {
    Node* effect = engine().templates().instantiate(_effect, node().position(), node().rotation());
    if (!effect) return;
    effect->destroy(kEffectSeconds);
    _audioSource = effect->getComponentInChildren<AudioSource>();
    if (!_audioSource || !GameManager::Instance) return;
    // The effect's source carries the coin clip; an unassigned catalogue clip keeps the coin silent.
    if (GameManager::Instance->GameSettings().soundClips.coinCollection.empty()) return;
    _audioSource->playOneShot(_audioSource->clip());
}

} // namespace hr
