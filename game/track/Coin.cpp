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
    if (!_audioSource || !_collider) SetUp();
}

void Coin::SetUp() {
    if (!_effectCopy) prepareEffect();
    _collider = node().getComponent<SphereCollider>();
    if (!_collider) {
        Log::error("Coin \"{}\" has no sphere collider; no magnet can catch it", node().name());
        return;
    }
    _collider->setRadius(coinRadius);
    _collider->setTrigger(true);
    node().setTag(Tags::coin);
}

void Coin::prepareEffect() {
    _effectCopy = engine().templates().instantiate(_effect, node().position(), node().rotation());
    if (!_effectCopy) return;
    _effectCopy->setActive(false);
    _audioSource = _effectCopy->getComponentInChildren<AudioSource>(true);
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
    // Opponents' magnets take coins off the track too, but only the player's pickups are the player's.
    if (pulledByThePlayer()) GameConstants::collectedCoins += 1;
    node().setActive(false);
}

// The magnet sits on a ship whose root carries the player's tag.
bool Coin::pulledByThePlayer() const {
    for (const Node* node = target.get(); node; node = node->parent()) {
        if (node->compareTag(Tags::player)) return true;
    }
    return false;
}

void Coin::playPickupEffect() {
    Node* effect = _effectCopy.get();
    if (!effect) return;
    effect->setPositionAndRotation(node().position(), node().rotation());
    effect->setActive(true);
    effect->destroy(kEffectSeconds);
    if (!_audioSource || !GameManager::Instance) return;
    // The effect's source carries the coin clip; an unassigned catalogue clip keeps the coin silent.
    if (GameManager::Instance->GameSettings().soundClips.coinCollection.empty()) return;
    _audioSource->playOneShot(_audioSource->clip());
}

void Coin::onDestroyed() {
    // An effect never shown would otherwise outlive its coin.
    if (_effectCopy && !_effectCopy->activeSelf()) _effectCopy->destroy();
}

} // namespace hr
