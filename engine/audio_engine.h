#pragma once

#include <string>
#include <vector>

namespace engine {

// Background music and sound effects, recorded instead of heard: tests read what plays, whether
// it loops and what was stopped.
class AudioEngine {
public:
    struct Effect {
        int id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1;
        float pan = 0;
        float gain = 1;
        bool stopped = false;
    };

    static AudioEngine* getInstance();
    // Silence and an empty record.
    static void resetForTests();

    // Replaces whatever music was playing.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !music_.empty(); }
    // Empty while no music plays.
    const std::string& getBackgroundMusic() const { return music_; }
    bool isBackgroundMusicLooping() const { return musicLoops_; }
    // Every music start, oldest first.
    const std::vector<std::string>& getMusicHistory() const { return musicHistory_; }

    // Returns the effect's id (from 1 up).
    int playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                   float gain = 1);
    void stopEffect(int id);
    void stopAllEffects();
    // Every effect played, oldest first; stopped ones are marked.
    const std::vector<Effect>& getEffects() const { return effects_; }
    // Effects played and not stopped.
    std::vector<Effect> getPlayingEffects() const;
    int getStopAllCount() const { return stopAllCount_; }

private:
    std::string music_;
    bool musicLoops_ = false;
    std::vector<std::string> musicHistory_;
    std::vector<Effect> effects_;
    int nextEffectId_ = 1;
    int stopAllCount_ = 0;
};

}  // namespace engine
