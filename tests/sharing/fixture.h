#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "scripted_client.h"
#include "sharing/fb.h"

// The module loaded with a scripted Facebook and a trace the test can read.
class SharingTest : public testing::Test {
  protected:
    void load(std::optional<std::string> defaultAppId) {
        auto scripted = std::make_unique<ScriptedClient>();
        client = scripted.get();
        FB = std::make_unique<sharing::Fb>(std::move(scripted), std::move(defaultAppId), trace);
    }
    void SetUp() override { load("app-1"); }

    // Facebook answers only a module that has logged in, as it knows the listener from there.
    void listen() {
        FB->showDialog("Kuprevi", "A tale", "http://book.example");
        printed();
    }

    // The trace printed since the last call.
    std::string printed() {
        std::string text = trace.str();
        trace.str("");
        return text;
    }

    // What the listener printed after an event's four summary lines: its own verdict.
    std::string printedAfterSummary() {
        const std::string text = printed();
        const std::string summaryEnd = "didComplete: true\n";
        const auto at = text.find(summaryEnd);
        return at == std::string::npos ? "no summary in: " + text : text.substr(at + summaryEnd.size());
    }

    std::ostringstream trace;
    ScriptedClient* client = nullptr;
    std::unique_ptr<sharing::Fb> FB;
};
