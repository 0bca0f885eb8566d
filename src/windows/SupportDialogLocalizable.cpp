/*
 * Gives the support dialog its texts. Each getter passes a fixed key to StringsBundle with this
 * class as the template argument, and englishTexts lists the same keys with their English wording.
 * A key is a plain string in both places, so the two spellings must be kept equal by hand.
 */
#include "windows/SupportDialogLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& SupportDialogLocalizable::englishTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls rebuild nothing.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("Window_Title"), QStringLiteral("%@ Support")},
      {QStringLiteral("Message"), QStringLiteral("Provide your feedback, bug report or improvement suggestion")},
      {QStringLiteral("Checkbox_Title"), QStringLiteral("Attach profile report to help us resolve the issue ASAP")},
      {QStringLiteral("Button_Send_Title"), QStringLiteral("Preview & Send")},
      {QStringLiteral("Button_Close_Title"), QStringLiteral("Close")},
      // It is a placeholder for the message from a user.
      {QStringLiteral("TextView_Placeholder_String"), QStringLiteral("Text")},
      {QStringLiteral("Mail_Not_Opened_Message"), QStringLiteral("No mail program could take the message")},
      {QStringLiteral("Mail_Not_Opened_Informative"),
       QStringLiteral("Your text is kept in the window. Copy the message to paste it into the mail program or web "
                      "mail you use.")},
      {QStringLiteral("Button_Copy_Message_Title"), QStringLiteral("Copy Message")},
      {QStringLiteral("No_Support_Address_Message"), QStringLiteral("No support address is configured")},
      {QStringLiteral("No_Support_Address_Informative"),
       QStringLiteral("This copy has no support e-mail address to send the message to. Your text is kept in the "
                      "window. Copy the message to keep it or to send it another way.")},
  };
  return texts;
}

// The name takes the place of %@: "Notes" gives "Notes Support" in English.
QString SupportDialogLocalizable::windowTitleWith(const QString& appName) {
  return StringsBundle::filledText<SupportDialogLocalizable>("Window_Title", {appName});
}
QString SupportDialogLocalizable::message() { return StringsBundle::text<SupportDialogLocalizable>("Message"); }
QString SupportDialogLocalizable::checkboxTitle() {
  return StringsBundle::text<SupportDialogLocalizable>("Checkbox_Title");
}
QString SupportDialogLocalizable::sendButtonTitle() {
  return StringsBundle::text<SupportDialogLocalizable>("Button_Send_Title");
}
QString SupportDialogLocalizable::closeButtonTitle() {
  return StringsBundle::text<SupportDialogLocalizable>("Button_Close_Title");
}
QString SupportDialogLocalizable::textViewPlaceholder() {
  return StringsBundle::text<SupportDialogLocalizable>("TextView_Placeholder_String");
}
QString SupportDialogLocalizable::mailNotOpenedMessage() {
  return StringsBundle::text<SupportDialogLocalizable>("Mail_Not_Opened_Message");
}
// The English text tells the user to copy the message, so it has to agree with the label from
// copyMessageButtonTitle.
QString SupportDialogLocalizable::mailNotOpenedInformative() {
  return StringsBundle::text<SupportDialogLocalizable>("Mail_Not_Opened_Informative");
}
// Both informative texts, for a mail program that did not open and for a missing address, refer to
// this action.
QString SupportDialogLocalizable::copyMessageButtonTitle() {
  return StringsBundle::text<SupportDialogLocalizable>("Button_Copy_Message_Title");
}
QString SupportDialogLocalizable::noSupportAddressMessage() {
  return StringsBundle::text<SupportDialogLocalizable>("No_Support_Address_Message");
}
// The English text says that what the user wrote stays in the window, so the dialog must keep it
// after this alert.
QString SupportDialogLocalizable::noSupportAddressInformative() {
  return StringsBundle::text<SupportDialogLocalizable>("No_Support_Address_Informative");
}
