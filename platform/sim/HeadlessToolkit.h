#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/VirtualClock.h"

namespace vantorix::sim {

// The toolkit without a screen: each loaded form is a window of the simulated
// desktop, time is the virtual clock's, and a test answers pop-up menus.
class HeadlessToolkit final : public Toolkit {
 public:
  HeadlessToolkit(VirtualClock& clock, SimDesktop& desktop) : clock_(clock), desktop_(desktop) {}

  EventLoop& loop() override { return clock_; }
  std::unique_ptr<FormView> createView(Form& form) override;
  void beep() override { ++beeps_; }
  // A one-pixel stand-in for any named picture.
  IconImage picture(const std::string& name) override {
    return name.empty() ? IconImage{} : IconImage{1, 1, {0xFF000000u}};
  }
  void popupMenu(Form& owner, Menu& menu) override;
  void popupMenuAt(Form& owner, Menu& menu, int left, int top) override;
  MsgAnswer msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override;
  OpenOutcome openDocument(const std::string& target) override {
    opened.push_back(target);
    return openOutcome.value_or(launchesSucceed ? OpenOutcome::Opened : OpenOutcome::NoHandler);
  }
  bool startProgram(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return launchesSucceed;
  }
  bool openTextEditor(const std::string& file) override {
    edited.push_back(file);
    return launchesSucceed;
  }
  bool quitRequested() override { return askedToQuit && askedToQuit(); }

  // What the program handed to the desktop, and whether the desktop takes it.
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> edited;
  bool launchesSucceed = true;
  // When set, what the desktop makes of the next documents handed to it.
  std::optional<OpenOutcome> openOutcome;
  // When set, answers whether a stop request is waiting: it may turn true
  // in the middle of a long task.
  std::function<bool()> askedToQuit;

  int beeps() const { return beeps_; }
  // Names of the menus popped up, in order.
  const std::vector<std::string>& popups() const { return popups_; }
  // Where the last menu shown at a given place was put, twips in its owner.
  struct Place {
    int left = 0;
    int top = 0;
    bool operator==(const Place&) const = default;
  };
  std::optional<Place> lastPopupPlace() const { return lastPopupPlace_; }
  // Picks the entry to choose from a popped-up menu; nullptr closes it.
  std::function<Menu*(Menu&)> chooseFromMenu;

  struct AskedMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
  };
  const std::vector<AskedMessage>& messages() const { return messages_; }
  // The user's answer to the next message boxes; No (or Ok) when none is set.
  std::function<MsgAnswer(const AskedMessage&)> answerMessage;

 private:
  VirtualClock& clock_;
  SimDesktop& desktop_;
  int beeps_ = 0;
  std::vector<std::string> popups_;
  std::optional<Place> lastPopupPlace_;
  std::vector<AskedMessage> messages_;
};

}  // namespace vantorix::sim
