#pragma once

#include <filesystem>
#include <string>

// Sound files the audio tests make for themselves in a fresh folder.
class SoundFiles {
  public:
    SoundFiles();
    ~SoundFiles();
    SoundFiles(const SoundFiles&) = delete;
    SoundFiles& operator=(const SoundFiles&) = delete;

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // A 16-bit tone of the given number of sample frames.
    std::string wav(const std::string& name, int frames, int rate = 44100, int channels = 1) const;
    // A tone of about the given length, encoded with LAME.
    std::string mp3(const std::string& name, int ms) const;
    std::string bytes(const std::string& name, const std::string& content) const;

  private:
    std::filesystem::path dir_;
};
