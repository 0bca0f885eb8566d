#pragma once

#include <functional>
#include <memory>

class ZVAboutWC;

// Builds the About window with this application's look, name and links.
class AboutFactory {
 public:
  AboutFactory() = delete;
  // `contactUs` is what the window's "Contact us" does.
  static std::unique_ptr<ZVAboutWC> generateAboutWithContactUsBlock(std::function<void()> contactUs);
};
