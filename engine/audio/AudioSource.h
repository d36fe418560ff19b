#pragma once
// A sound emitter on a scene object: one main clip (play, stop, pause, loop) and any number of
// one-shots on top. The state here is what the game and tests read, the same with or without
// a device: playback time advances in AudioSystem::update (real time x pitch), so a non-looping
// clip stops being "playing" after length / pitch seconds. Changes to volume and pitch reach
// the voices at once. A source that is disabled, inactive or destroyed stops all its voices.
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace jobsite {

class AudioClip;

// Which of the player's two sound switches governs a source.
enum class AudioGroup : int { Effects = 0, Music = 1 };
const std::vector<std::pair<std::string_view, int>>& enumNames(AudioGroup);

class AudioSource : public Behaviour {
public:
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main clip; one-shots go on.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // kept as given; playback uses it clamped to [0, 4]
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend); // 0 = 2D, 1 = 3D; clamped to [0, 1]
    float minDistance() const { return minDistance_; }
    void setMinDistance(float metres);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float metres);
    AudioGroup group() const { return group_; }
    void setGroup(AudioGroup group);

    // Starts the clip from its beginning (again, if it was playing). Does nothing without a
    // clip or on a source that is not active and enabled (logged).
    void play();
    // Stops the main clip and every one-shot.
    void stop();
    void pause(); // holds the main clip where it is; one-shots go on
    void unPause();
    // Plays `clip` once on top of whatever plays, at volume x volumeScale and the source's pitch.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // The main clip or a one-shot is sounding (a paused main clip is not).
    bool isPlaying() const;
    bool isPaused() const { return mainActive_ && paused_; }
    // Plays and one-shots started so far.
    int playCount() const { return playCount_; }
    // Seconds into the main clip (wraps when looping); 0 when stopped.
    float time() const;

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0; // seconds into the clip
        float volumeScale = 1;
        VoiceId id = 0; // 0: not sounding on the back end (yet)
    };

    VoiceParams paramsFor(const Voice& v, bool isMain) const;
    void startVoice(Voice& v, bool isMain);
    void stopVoice(Voice& v);
    void pushParams();
    // AudioSystem's, once per frame: advances time by dt x pitch, ends finished clips, and
    // (re)starts voices the back end has not taken yet.
    void advance(double dt);
    // The back end went away; voices will restart on the next one.
    void forgetVoices();
    // The source's group was muted: its voices leave the back end; its state goes on, so they
    // come back where the clip has got to once the group is heard again.
    void silenceVoices();
    void refreshPlayingField();
    float effectivePitch() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioGroup group_ = AudioGroup::Effects;

    bool mainActive_ = false; // playing or paused
    bool paused_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    int playCount_ = 0;
    bool isPlayingField_ = false; // a copy of isPlaying() for dumps
    bool registered_ = false;
};

} // namespace jobsite
