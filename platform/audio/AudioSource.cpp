/*
 * Starts and stops a source's voices in the engine's mixer, all under one group number, so
 * stopping and counting address the group and need no list of voices. Only the own clip's voice id
 * is kept, because a replay has to stop that voice and leave one-shots alone. Enabling registers
 * the source with the audio service before anything plays, and both ways of starting a sound end
 * in the same trace function.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(AudioSource) {
  // PlayOneShot is registered twice, without and with a clip argument, through wrappers: a pointer
  // to PlayOneShot itself would carry the volumeScale parameter, as default arguments are not part
  // of a function's type.
  kind.Menu("Audio/Audio Source")
      .Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("mute", &AudioSource::mute_)
      .Op<&AudioSource::Play>("Play")
      .Op<&AudioSource::Stop>("Stop")
      .Op<&AudioSource::PlayOwnClipOnce>("PlayOneShot")
      .Op<&AudioSource::PlayClipOnce>("PlayOneShot")
      // A null clip would only ever fail when called: the own clip is the call without one.
      .RefusesNone(
          "PlayOneShot needs a clip: name one (\"audio/NAME.wav\"), or leave out \"arg\" to "
          "play the source's own clip")
      .Op<&AudioSource::SetVolume>("SetVolume")
      .Op<&AudioSource::SetMute>("SetMute")
      .Op<&AudioSource::SetLoop>("SetLoop");
}

namespace {

// NaN is tested first because both range comparisons are false for it, so it would come through
// unchanged.
float ClampVolume(float v) {
  return std::isnan(v) ? 0.0f : (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v));
}

}  // namespace

float AudioSource::Volume() const {
  // Clamped on reading as well, since volume_ is bound directly as an authored field and need not
  // have passed through SetVolume.
  return ClampVolume(volume_);
}

void AudioSource::SetVolume(float volume) {
  // NaN keeps the previous volume; ClampVolume alone would turn it into silence.
  if (!std::isnan(volume)) volume_ = ClampVolume(volume);
}

void AudioSource::Play() {
  AudioClip* clip = Clip();
  if (clip == nullptr || !IsActiveAndEnabled()) return;
  AudioMixer& mixer = GetEngine().Audio().Mixer();
  mixer.Stop(own_);
  own_ = mixer.Start(clip->Buffer(), 1.0f, loop_, group_, Gain());
  Started(*clip, Gain(), false);
}

void AudioSource::Stop() {
  if (group_ == 0) return;  // never enabled: nothing of it plays
  GetEngine().Audio().Mixer().StopGroup(group_);
  own_ = AudioMixer::kNoVoice;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  // Tested before the active check, so a missing clip throws even on a disabled source.
  if (clip == nullptr) throw std::invalid_argument("PlayOneShot needs a clip");
  if (!IsActiveAndEnabled()) return;
  const float scale =
      std::isnan(volumeScale)
          ? 0.0f
          : (volumeScale < 0.0f ? 0.0f
                                : (volumeScale > kMaxVolumeScale ? kMaxVolumeScale : volumeScale));
  GetEngine().Audio().Mixer().Start(clip->Buffer(), scale, false, group_, Gain());
  // The traced volume can exceed 1: volume 0.5 at scale 4 is recorded as 2, and a muted source
  // records 0.
  Started(*clip, Gain() * scale, true);
}

bool AudioSource::IsPlaying() const {
  return PlayingVoices() > 0;
}

int AudioSource::PlayingVoices() const {
  if (group_ == 0) return 0;
  return static_cast<int>(GetEngine().Audio().Mixer().GroupVoices(group_));
}

void AudioSource::OnEnable() {
  GetEngine().Audio().Add(*this);
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  // Stops the voices while the source is still registered with the service.
  Stop();
  GetEngine().Audio().Remove(*this);
}

void AudioSource::Started(const AudioClip& clip, float volume, bool oneShot) {
  Trace& trace = GetEngine().GetTrace();
  if (!trace.Enabled()) return;
  Trace::OrderedJson fields;
  fields["object"] = GetGameObject().Path();
  fields["clip"] = clip.Name();
  fields["volume"] = FloatJson(volume);
  fields["oneShot"] = oneShot;
  trace.Record("sound", fields);
}

}  // namespace tarn
