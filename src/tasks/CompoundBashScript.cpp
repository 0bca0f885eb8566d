/*
 * Joins scripts into one text in the order they were appended, building each part on a thread it
 * allows and putting a numbered comment line above it.
 */
#include "tasks/CompoundBashScript.h"

#include <future>

#include "runtime/BackgroundWork.h"
#include "runtime/MainThread.h"

void CompoundBashScript::append(std::shared_ptr<BashScript> script) {
  // Appending can raise the flag but not lower it; only removeAllScripts and the setter can.
  requireAdminPrivileges_ = requireAdminPrivileges_ || script->requireAdminPrivileges();
  scripts_.push_back(std::move(script));
}

void CompoundBashScript::removeAllScripts() {
  scripts_.clear();
  requireAdminPrivileges_ = false;
}

QByteArray CompoundBashScript::buildPart(const BashScript& part) {
  if (!part.allowBackgroundBuild()) {
    QByteArray text;
    MainThread::dispatchSync([&part, &text] { text = part.buildScript(); });
    return text;
  }
  if (!MainThread::isCurrent()) return part.buildScript();
  std::promise<QByteArray> built;
  BackgroundWork::start([&part, &built] { built.set_value(part.buildScript()); });
  // The wait also keeps `built` alive, which the worker holds only by reference.
  return built.get_future().get();
}

QByteArray CompoundBashScript::buildScript() const {
  QByteArray text;
  int section = 1;
  for (const std::shared_ptr<BashScript>& part : scripts_) {
    text += "# script " + QByteArray::number(section++) + " \n";
    text += buildPart(*part) + '\n';
  }
  return text;
}
