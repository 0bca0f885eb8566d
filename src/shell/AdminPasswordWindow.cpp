#include "shell/AdminPasswordWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "appstyle/FigmaColor.h"
#include "shell/PasswordKeyboardGrab.h"

namespace {

// The wrapped texts take a column about this many average characters wide:
// a usual reason in one line, the explanation in two, and measured in the
// font so it holds at every font size and scale factor.
constexpr int kPasswordTextColumnChars = 56;
// Extra room, in pixels, that sets the prompt apart as the heading and the
// password row apart from the texts above it.
constexpr int kPasswordSectionGap = 6;
// The application's icon beside the texts, as desktop password windows show
// the asker's icon.
constexpr int kPasswordIconSize = 48;

QString passwordWindowTitle() { return QStringLiteral("Authentication Required"); }

// Whose password: the user's own, as sudo takes it, never root's.
QString passwordExplanation() {
  return QStringLiteral("Enter your password to allow this. Your account must be allowed to use sudo.");
}

// The field's text as bytes in a buffer of our own; the field and every
// temporary copy are emptied or overwritten on the way.
std::shared_ptr<std::vector<char>> takePassword(QLineEdit& field) {
  QString text = field.text();
  field.clear();
  QByteArray bytes = text.toUtf8();
  auto password = std::make_shared<std::vector<char>>(bytes.cbegin(), bytes.cend());
  bytes.fill('\0');
  text.fill(QChar(u'\0'));
  return password;
}

}  // namespace

AdminPasswordWindow::AdminPasswordWindow(const AdminPasswordPrompt::Request& request,
                                         AdminPasswordPrompt::Answer answer, QWidget* parent)
    : QDialog(parent), answer_(std::move(answer)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  setWindowTitle(passwordWindowTitle());

  auto* layout = new QVBoxLayout(this);
  // The window takes the size its texts need at the column's width, and
  // grows by a line when a refusal shows: wrapped labels are never cut.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* body = new QHBoxLayout;
  layout->addLayout(body);
  addIcon(*body);
  texts_ = new QVBoxLayout;
  body->addLayout(texts_);
  addTexts(request);
  addPasswordRow();
  addRefusedLine();
  addButtons();
  field_->setFocus();
}

void AdminPasswordWindow::addIcon(QBoxLayout& body) {
  const QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) return;
  auto* picture = new QLabel(this);
  picture->setPixmap(icon.pixmap(kPasswordIconSize, kPasswordIconSize));
  body.addWidget(picture, 0, Qt::AlignTop);
}

void AdminPasswordWindow::addTexts(const AdminPasswordPrompt::Request& request) {
  QLabel* prompt = addWrappedText(request.prompt);
  QFont emphasised = prompt->font();
  emphasised.setBold(true);
  prompt->setFont(emphasised);
  texts_->addSpacing(kPasswordSectionGap);
  if (!request.reason.isEmpty()) addWrappedText(request.reason);
  addWrappedText(passwordExplanation());
  texts_->addSpacing(kPasswordSectionGap);
}

QLabel* AdminPasswordWindow::addWrappedText(const QString& text) {
  auto* label = new QLabel(text, this);
  // Texts from the asker are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFixedWidth(fontMetrics().averageCharWidth() * kPasswordTextColumnChars);
  texts_->addWidget(label);
  return label;
}

void AdminPasswordWindow::addPasswordRow() {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Password:"), this);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("password"));
  field_->setEchoMode(QLineEdit::Password);
  // Input methods neither show, predict nor learn what is typed here.
  field_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  field_->setAccessibleDescription(passwordExplanation());
  // On X11 the field takes the keyboard while it has the focus, so that no
  // other client hears what is typed into it through its window's events.
  new PasswordKeyboardGrab(field_);
  label->setBuddy(field_);
  row->addWidget(label);
  row->addWidget(field_, 1);
  texts_->addItem(row);
}

void AdminPasswordWindow::addRefusedLine() {
  refused_ = new QLabel(AdminPasswordPrompt::refusedText(), this);
  refused_->setObjectName(QStringLiteral("refused"));
  // The design's red for warnings; while the next try is checked the line
  // takes the disabled colour, so each refusal shows as the red coming back.
  QPalette palette = refused_->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, nsColor(FigmaColor::text_4_dark_red));
  refused_->setPalette(palette);
  refused_->hide();
  texts_->addWidget(refused_);
}

void AdminPasswordWindow::addButtons() {
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Authenticate"));
  layout()->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &AdminPasswordWindow::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &AdminPasswordWindow::reject);
}

void AdminPasswordWindow::accept() {
  if (step_ != Step::typing) return;
  setChecking(true);
  // A copy: the asker may end the request, and so this window, from inside.
  const AdminPasswordPrompt::Answer answer = answer_;
  answer(takePassword(*field_));
}

void AdminPasswordWindow::reject() {
  // While a try is checked its answer is given: a cancel now would answer
  // it twice, so Escape and the close button wait for the asker's word.
  if (step_ != Step::typing) return;
  step_ = Step::over;
  field_->clear();
  QDialog::reject();
  const AdminPasswordPrompt::Answer answer = answer_;
  answer(nullptr);
}

void AdminPasswordWindow::refuse() {
  if (step_ != Step::checking) return;
  setChecking(false);
  refused_->show();
  field_->clear();
  field_->setFocus();
}

void AdminPasswordWindow::end() {
  if (step_ == Step::over) return;
  step_ = Step::over;
  field_->clear();
  done(QDialog::Accepted);
}

void AdminPasswordWindow::setChecking(bool checking) {
  step_ = checking ? Step::checking : Step::typing;
  field_->setEnabled(!checking);
  refused_->setEnabled(!checking);
  for (QAbstractButton* button : buttons_->buttons()) button->setEnabled(!checking);
  if (checking)
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
}
