/*
 * Shows the window that creates a new peña on top of a PenaForm, which holds all the state and
 * rules. Each user action is passed to the form; any FormMessage it returns goes to the platform
 * prompter, and sync() then copies the form's texts, enabled flags and bet list back into the
 * widgets. A 100 ms timer runs only while the grid is in its transition phase and drives
 * transitionTick. The bet list text is redrawn, with its coloured spans, only when the form's text
 * has changed.
 */
#include "create/creationform.h"

#include "create/namebox.h"
#include "create/numbergridwidget.h"

#include "check/gamerules.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// form_.open() runs first because the date editor and the first sync() read its start date and
// texts.
CreationForm::CreationForm(AppState& state, Platform& platform, int newPenaMode, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform),
      form_(state, platform.clock, platform.random) {
    setWindowTitle(QStringLiteral("Crear peña nueva..."));
    form_.open(newPenaMode);

    auto* nameLabel = new QLabel(QStringLiteral("&Nombre de la Peña:"), this);
    name_ = new NameBox(this);
    nameLabel->setBuddy(name_);
    instruction_ = new QLabel(this);
    QFont bold = instruction_->font();
    bold.setBold(true);
    instruction_->setFont(bold);
    auto* betCaption = new QLabel(QStringLiteral("-Apuesta nº:"), this);
    betNumber_ = new QLabel(this);
    betNumber_->setFont(bold);
    betNumber_->setMinimumWidth(30);

    tuesday_ = new QRadioButton(QStringLiteral("Sólo &martes"), this);
    friday_ = new QRadioButton(QStringLiteral("Sólo &viernes"), this);
    both_ = new QRadioButton(QStringLiteral("&Toda la semana"), this);
    auto* days = new QButtonGroup(this);
    days->addButton(tuesday_);
    days->addButton(friday_);
    days->addButton(both_);
    // The radio buttons are connected only after this check, so it does not call setDay. The form
    // already starts with Both after open().
    both_->setChecked(true);
    connect(tuesday_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) form_.setDay(DayFilter::Tuesday);
    });
    connect(friday_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) form_.setDay(DayFilter::Friday);
    });
    connect(both_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) form_.setDay(DayFilter::Both);
    });

    // A peña brought from paper starts with the draws it really played.
    auto* startLabel = new QLabel(QStringLiteral("Juega &desde:"), this);
    start_ = new QDateEdit(form_.startDate(), this);
    start_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    start_->setCalendarPopup(true);
    start_->setDateRange(kFirstDraw, platform.clock.today());
    start_->setDate(form_.startDate());
    startLabel->setBuddy(start_);
    // The date editor is connected after its range and date are set, so setting them up does not
    // call setStartDate.
    connect(start_, &QDateEdit::dateChanged, this, [this](QDate day) { form_.setStartDate(day); });

    grid_ = new NumberGridWidget(form_, this);
    betList_ = new QTextEdit(this);
    betList_->setReadOnly(true);
    betList_->setFocusPolicy(Qt::NoFocus); // read-only: no stop for Tab
    betList_->setLineWrapMode(QTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    betList_->setFont(courier);
    betList_->document()->setDefaultFont(courier);
    // The list's minimum width fits 34 fixed-pitch digits, plus 30 pixels for margins and the
    // scroll bar.
    const int listWidth = QFontMetrics(courier).horizontalAdvance(QString(34, QLatin1Char('0')));
    betList_->setMinimumWidth(listWidth + 30);

    aleatorio_ = new QPushButton(QStringLiteral("&Aleatorio"), this);
    borrar_ = new QPushButton(QStringLiteral("&Borrar"), this);
    grabar_ = new QPushButton(QStringLiteral("&Grabar"), this);

    auto* top = new QGridLayout;
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(name_, 0, 1);
    top->addWidget(instruction_, 1, 0, 1, 2);
    auto* betRow = new QHBoxLayout;
    betRow->addWidget(betCaption);
    betRow->addWidget(betNumber_);
    betRow->addStretch();
    betRow->addWidget(tuesday_);
    betRow->addWidget(friday_);
    betRow->addWidget(both_);
    betRow->addSpacing(12);
    betRow->addWidget(startLabel);
    betRow->addWidget(start_);
    top->addLayout(betRow, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aleatorio_);
    buttons->addWidget(borrar_);
    buttons->addWidget(grabar_);
    auto* right = new QVBoxLayout;
    right->addWidget(betList_, 1);
    right->addLayout(buttons);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 0, Qt::AlignTop);
    middle->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    // The timer is started and stopped only by sync(), which follows the grid phase.
    connect(timer_, &QTimer::timeout, this, &CreationForm::transitionTick);

    connect(name_, &QLineEdit::textChanged, this, &CreationForm::onNameChanged);
    connect(grid_, &NumberGridWidget::cellClicked, this, &CreationForm::clickCell);
    connect(aleatorio_, &QPushButton::clicked, this, &CreationForm::aleatorio);
    connect(borrar_, &QPushButton::clicked, this, &CreationForm::borrar);
    connect(grabar_, &QPushButton::clicked, this, &CreationForm::grabar);
    // This first sync() shows the instruction and button states of a freshly opened form.
    sync();
}

QRadioButton* CreationForm::dayOption(DayFilter day) const {
    switch (day) {
    case DayFilter::Tuesday:
        return tuesday_;
    case DayFilter::Friday:
        return friday_;
    case DayFilter::Both:
        return both_;
    }
    // Returned for a value outside the three listed ones.
    return both_;
}

void CreationForm::tell(const std::optional<FormMessage>& message) {
    // An empty optional shows nothing.
    if (message) platform_.prompter.message(message->text, message->title, message->icon);
}

void CreationForm::onNameChanged(const QString& text) {
    const auto message = form_.setName(text);
    tell(message);
    // setName may drop characters or replace an over-long name. The box is rewritten only when it
    // differs, so the textChanged this causes finds equal text and stops there.
    if (name_->text() != form_.name()) name_->setText(form_.name());
}

void CreationForm::clickCell(int cell) {
    tell(form_.clickCell(cell));
    sync();
}

void CreationForm::transitionTick() {
    form_.transitionTick();
    sync();
}

void CreationForm::aleatorio() {
    tell(form_.randomFill());
    sync();
}

void CreationForm::borrar() {
    form_.borrar();
    sync();
}

void CreationForm::grabar() {
    const SaveResult result = form_.saveNewPena();
    tell(PenaForm::saveMessage(result, form_.refusal()));
    if (result == SaveResult::Saved) {
        // The core emptied the name; the box follows.
        QSignalBlocker block(name_);
        name_->clear();
    }
    sync();
    // Emitted after sync(), so a receiver sees the form already reset.
    if (result == SaveResult::Saved) emit penaSaved();
}

void CreationForm::sync() {
    instruction_->setText(form_.instruction());
    betNumber_->setText(form_.betNumberText());
    aleatorio_->setEnabled(form_.aleatorioEnabled());
    borrar_->setEnabled(form_.borrarEnabled());
    grabar_->setEnabled(form_.grabarEnabled());
    if (form_.phase() == NumberGrid::Phase::Transition) {
        // The isActive check matters because start() on a running timer would restart its
        // interval.
        if (!timer_->isActive()) timer_->start();
    } else {
        timer_->stop();
    }
    syncBetList();
    grid_->update();
}

void CreationForm::syncBetList() {
    // Unchanged text is left alone, so the 100 ms ticks do not reset the list and its scroll
    // position.
    if (shownList_ == form_.betList()) return;
    shownList_ = form_.betList();
    betList_->setPlainText(shownList_);
    QTextCursor cursor(betList_->document());
    for (const BetListSpan& span : form_.betListSpans()) {
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        format.setForeground(span.colour == BetListSpan::Colour::Red ? QColor(255, 0, 0)
                                                                     : QColor(0, 192, 0));
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    // Scrolls to the end so the newest bet stays visible.
    betList_->moveCursor(QTextCursor::End);
}
