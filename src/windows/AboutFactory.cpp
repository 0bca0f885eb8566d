#include "windows/AboutFactory.h"

#include "windows/ZVAboutWC.h"

std::unique_ptr<ZVAboutWC> AboutFactory::generateAboutWithContactUsBlock(std::function<void()> contactUs) {
  auto controller = std::make_unique<ZVAboutWC>();
  controller->setOnContactUs(std::move(contactUs));
  return controller;
}
