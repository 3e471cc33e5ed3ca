/*
 * Keeps a record of music and effects in one lazily created instance; starting or stopping a sound
 * only changes that record.
 */
#include "engine/audio_engine.h"

#include <memory>

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

}  // namespace

// The pointer stays good until resetForTests destroys the instance. The next call then makes a
// fresh one, whose effect ids start at 1 again.
AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<AudioEngine>();
    }
    return slot.get();
}

void AudioEngine::resetForTests() {
    instanceSlot().reset();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    music_ = path;
    musicLoops_ = loop;
    musicHistory_.push_back(path);
}

// An empty music_ is what marks silence; the history keeps its entries.
void AudioEngine::stopBackgroundMusic() {
    music_.clear();
    musicLoops_ = false;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    Effect effect;
    effect.id = nextEffectId_++;
    effect.path = path;
    effect.loop = loop;
    effect.pitch = pitch;
    effect.pan = pan;
    effect.gain = gain;
    effects_.push_back(effect);
    return effect.id;
}

// The entry is marked, not erased, so getEffects still shows it. An unknown id changes nothing.
void AudioEngine::stopEffect(int id) {
    for (auto& effect : effects_) {
        if (effect.id == id) {
            effect.stopped = true;
        }
    }
}

void AudioEngine::stopAllEffects() {
    for (auto& effect : effects_) {
        effect.stopped = true;
    }
    // Counts calls, even those that found nothing to stop.
    ++stopAllCount_;
}

std::vector<AudioEngine::Effect> AudioEngine::getPlayingEffects() const {
    std::vector<Effect> playing;
    for (const auto& effect : effects_) {
        if (!effect.stopped) {
            playing.push_back(effect);
        }
    }
    return playing;
}

}  // namespace engine
