#pragma once
// AudioSource: plays clips from its object. Its own clip plays with Play (one voice:
// playing it again restarts it); PlayOneShot plays any clip once more on top of
// whatever sounds, as many at a time as are started, without touching the own clip.
// Every voice of the source is `volume` loud (0 while muted) times its one-shot scale,
// read each frame, so a change of volume or mute reaches the voices already playing.
//
// A source that is not active and enabled plays nothing: Play and PlayOneShot then do
// nothing, and becoming disabled or inactive stops every voice it plays. With
// playOnAwake it plays its own clip each time it becomes enabled and active (the first
// time when its object is created). Each start of a sound writes a "sound" trace record
// (AudioService tells how voices advance and end).

#include <cstdint>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace tarn {

class AudioClip;

class AudioSource final : public Component {
  TARN_KIND(AudioSource, Component)

 public:
  /// The largest one-shot volume scale; larger ones are taken as this.
  static constexpr float kMaxVolumeScale = 16.0f;

  AudioClip* Clip() const { return clip_.Get(); }
  /// Takes effect at the next Play; a playing voice keeps its clip.
  void SetClip(AudioClip* clip) { clip_ = clip; }
  /// From 0 to 1 (values outside are taken as the nearer end).
  float Volume() const;
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  /// Also for the own clip while it plays: off lets it end at its clip's end.
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  /// Plays the own clip from its start (nothing without one), stopping the own clip's
  /// earlier voice; one-shots go on.
  void Play();
  /// Stops every voice of this source, one-shots included.
  void Stop();
  /// Plays `clip` once at `volumeScale` times the volume (from 0 to kMaxVolumeScale;
  /// not a number counts as 0). Throws "PlayOneShot needs a clip" without one.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  /// Wiring's one-shot of the own clip at scale 1 (wiring passes one value, so the
  /// clip comes from the source; an authored clip argument picks PlayOneShot(clip)).
  void PlayOwnClipOnce() { PlayOneShot(Clip()); }
  /// True while any voice of this source plays (the own clip or a one-shot).
  bool IsPlaying() const;
  /// Voices of this source playing now.
  int PlayingVoices() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioService;
  /// The gain the mixer gives this source's voices now.
  float Gain() const { return mute_ ? 0.0f : Volume(); }
  void PlayClipOnce(AudioClip* clip) { PlayOneShot(clip); }
  void Started(const AudioClip& clip, float volume, bool oneShot);

  Handle<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  // Run-time state: the mixer group of this source's voices and its own clip's voice.
  uint32_t group_ = 0;
  AudioMixer::VoiceId own_ = AudioMixer::kNoVoice;
};

}  // namespace tarn
