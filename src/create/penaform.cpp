/*
 * Holds the rules for creating a peña. A bet is marked on a NumberGrid that moves from Numbers
 * through Transition to Stars. Each completed bet is copied into pending_ and appended to the text
 * of betList_. Enabled flags for Aleatorio, Borrar and Grabar are kept as state for the window to
 * read. open() must be called before anything else. saveNewPena() checks the clock, start date,
 * name and peña limit, appends the record to the files, and on success resets the form for the
 * next peña.
 */
#include "create/penaform.h"

#include "check/gamerules.h"
#include "store/bettext.h"
#include "store/cp1252.h"
#include "store/dates.h"
#include "store/penastore.h"
#include "store/storeerror.h"

#include <algorithm>

PenaForm::PenaForm(AppState& state, const Clock& clock, RandomSource& random)
    : state_(state), clock_(clock), random_(random) {}

// Clears everything, including the grid, day and start date. reset() alone keeps those three,
// which is how a saved peña's day and start date stay for the next one.
void PenaForm::open(int newPenaMode) {
    mode_ = newPenaMode;
    pending_ = PenaRecord();
    nameOnlyMode_ = false;
    grid_.reset();
    day_ = DayFilter::Both;
    start_ = clock_.today();
    reset();
}

void PenaForm::reset() {
    // Mode 0 is simple: 5 numbers, 2 stars and up to kMaxBets bets. Any other mode is one multiple
    // bet with the mode's counts.
    n_ = mode_ == 0 ? 5 : modeNumbers(mode_);
    s_ = mode_ == 0 ? 2 : modeStars(mode_);
    betLimit_ = mode_ == 0 ? kMaxBets : 1;
    completeBets_ = 0;
    betList_.clear();
    // An emptied list starts again without a leading line break.
    firstLine_ = false;
    name_.clear();
    grabarEnabled_ = false;
    borrarEnabled_ = false;
    aleatorioEnabled_ = true;
}

QString PenaForm::instruction() const {
    return QStringLiteral("INTRODUZCA EL NOMBRE, %1 NÚMEROS Y %2 ESTRELLAS:").arg(n_).arg(s_);
}

QString PenaForm::starPrompt() const {
    return QStringLiteral("MARQUE %1 ESTRELLAS").arg(s_);
}

// Each "Estrellas" is one red span. After each colon comes a green span of 12 characters when more
// than five numbers are marked, or 6 otherwise, cut off at the end of the text; a colon at the
// very end gives no span.
QList<BetListSpan> PenaForm::betListSpans() const {
    QList<BetListSpan> spans;
    static const QString kWord = QStringLiteral("Estrellas");
    for (qsizetype at = betList_.indexOf(kWord); at >= 0; at = betList_.indexOf(kWord, at + 1))
        spans.append({int(at), int(kWord.size()), BetListSpan::Colour::Red});
    const int width = n_ > 5 ? 12 : 6;
    for (qsizetype at = betList_.indexOf(QLatin1Char(':')); at >= 0;
         at = betList_.indexOf(QLatin1Char(':'), at + 1)) {
        const int start = int(at) + 1;
        const int length = std::min<int>(width, int(betList_.size()) - start);
        if (length > 0) spans.append({start, length, BetListSpan::Colour::Green});
    }
    return spans;
}

// A character is uppercased when the capital can be stored in cp1252. Otherwise it is kept as
// typed if that form can be stored, and dropped if neither can.
QString PenaForm::typedText(const QString& text) {
    QString out;
    for (QChar c : text) {
        const QChar upper = c.toUpper();
        if (isCp1252(upper))
            out.append(upper);
        else if (isCp1252(c)) // no storable capital (µ): keep the letter as typed
            out.append(c);
    }
    return out;
}

// Keeps only characters cp1252 can store and leaves their case unchanged.
QString PenaForm::pastedText(const QString& text) {
    QString out;
    for (QChar c : text)
        if (isCp1252(c)) out.append(c);
    return out;
}

std::optional<FormMessage> PenaForm::setName(const QString& text) {
    name_ = pastedText(text);
    // A name longer than kNameWidth is not cut; it is replaced as a whole, with a message.
    if (name_.size() > kNameWidth) {
        name_ = creationtext::kNameReplacement;
        return FormMessage{creationtext::kNameTooLong, creationtext::kError,
                           MessageIcon::Exclamation};
    }
    return std::nullopt;
}

std::optional<FormMessage> PenaForm::limitMessage() const {
    return FormMessage{betLimit_ == 1 ? creationtext::kMultipleLimit : creationtext::kSimpleLimit,
                       creationtext::kError, MessageIcon::Information};
}

std::optional<FormMessage> PenaForm::clickCell(int cell) {
    switch (grid_.phase()) {
    case NumberGrid::Phase::Numbers:
        if (!NumberGrid::isNumberCell(cell)) return std::nullopt;
        // Set after a save is refused for a missing name: from then on only a name is wanted.
        if (nameOnlyMode_)
            return FormMessage{creationtext::kNameOnly, creationtext::kError,
                               MessageIcon::Information};
        // The limit is 1 for a multiple peña and kMaxBets for a simple one.
        if (completeBets_ == betLimit_) return limitMessage();
        markNumber(cell);
        return std::nullopt;
    case NumberGrid::Phase::Transition:
        return std::nullopt;
    case NumberGrid::Phase::Stars:
        if (!NumberGrid::isStarCell(cell)) return std::nullopt;
        markStar(cell);
        return std::nullopt;
    }
    return std::nullopt;
}

void PenaForm::markNumber(int cell) {
    grid_.toggle(cell);
    // Unmarking brings the count down, so the transition starts only when exactly n_ numbers are
    // marked.
    if (grid_.numberMarks() == n_) {
        // The numbers are fixed now; the stars come after the transition.
        grid_.startTransition();
        // Aleatorio stays off until the transition ends in transitionTick.
        aleatorioEnabled_ = false;
    }
}

void PenaForm::markStar(int cell) {
    grid_.toggle(cell);
    // Reaching s_ marked stars completes the bet at once.
    if (grid_.starMarks() == s_) completeBet();
}

// Returns true while the transition is still running. It returns false outside it, or on the step
// that ends it, which also turns Aleatorio back on.
bool PenaForm::transitionTick() {
    if (grid_.phase() != NumberGrid::Phase::Transition) return false;
    if (grid_.stepTransition()) {
        aleatorioEnabled_ = true;
        return false;
    }
    return true;
}

void PenaForm::completeBet() {
    // `b` is the new 1-based count, so the bet goes into slot b - 1.
    const int b = ++completeBets_;
    borrarEnabled_ = true;
    auto& numbers = pending_.numbers[b - 1];
    auto& stars = pending_.stars[b - 1];
    numbers.fill(0);
    stars.fill(0);

    int k = 0;
    for (int cell = 1; cell <= NumberGrid::kNumbers; ++cell)
        if (grid_.isMarked(cell)) numbers[k++] = static_cast<qint16>(cell);
    const QString numbersText = betValuesText(numbers.data(), k, Padding::All);
    k = 0;
    for (int star = 1; star <= NumberGrid::kStars; ++star)
        if (grid_.isMarked(NumberGrid::starCell(star))) stars[k++] = static_cast<qint16>(star);
    const QString starsText = betValuesText(stars.data(), k, Padding::All);
    grid_.reset();

    // Every bet after the first starts on a new line. A multiple bet also puts its stars on a line
    // of their own.
    if (firstLine_) betList_.append(QLatin1Char('\n'));
    betList_.append(numbersText);
    if (n_ > 5) betList_.append(QLatin1Char('\n'));
    betList_.append(QStringLiteral(" Estrellas: "));
    betList_.append(starsText.leftJustified(6, QLatin1Char(' ')));
    firstLine_ = true;

    grabarEnabled_ = true;
    aleatorioEnabled_ = true;
}

void PenaForm::borrar() {
    // Takes back the last complete bet: its slots are zeroed and its text is removed.
    if (!borrarEnabled_ || completeBets_ < 1) return;
    pending_.numbers[completeBets_ - 1].fill(0);
    pending_.stars[completeBets_ - 1].fill(0);
    --completeBets_;
    if (completeBets_ == 0) {
        borrarEnabled_ = false;
        firstLine_ = false;
    }
    // A simple bet is one line break and 32 characters.
    if (n_ > 5 || completeBets_ == 0)
        betList_.clear();
    else
        betList_.chop(33);
    if (completeBets_ == 0) grabarEnabled_ = false;
    aleatorioEnabled_ = true;
}

std::optional<FormMessage> PenaForm::randomFill() {
    if (!aleatorioEnabled_) return std::nullopt;
    // Turned off before anything else. In the Numbers phase it stays off when the limit message
    // returns. It comes back on through transitionTick or completeBet.
    aleatorioEnabled_ = false;
    switch (grid_.phase()) {
    case NumberGrid::Phase::Numbers: {
        grid_.clearNumbers();
        // The numbers are cleared before the limit check, so a refused fill still empties any
        // half-marked bet.
        if (completeBets_ == betLimit_) return limitMessage();
        // The grid refuses numbers while only a name is wanted: say so once
        // rather than once per number drawn.
        if (nameOnlyMode_)
            return FormMessage{creationtext::kNameOnly, creationtext::kError,
                               MessageIcon::Information};
        random_.seedFromTime(clock_);
        std::array<bool, NumberGrid::kNumbers> drawn{};
        for (int got = 0; got < n_;) {
            const int v =
                std::min(int(random_.next() * NumberGrid::kNumbers), NumberGrid::kNumbers - 1);
            if (drawn[v]) continue;
            drawn[v] = true;
            ++got;
            // The n_-th mark starts the transition through markNumber.
            markNumber(v + 1);
        }
        return std::nullopt;
    }
    case NumberGrid::Phase::Stars: {
        grid_.clearStars();
        random_.seedFromTime(clock_);
        std::array<bool, NumberGrid::kStars> drawn{};
        for (int got = 0; got < s_;) {
            const int v =
                std::min(int(random_.next() * NumberGrid::kStars), NumberGrid::kStars - 1);
            if (drawn[v]) continue;
            drawn[v] = true;
            ++got;
            // The s_-th star completes the bet through markStar.
            markStar(NumberGrid::starCell(v + 1));
        }
        return std::nullopt;
    }
    case NumberGrid::Phase::Transition:
        return std::nullopt;
    }
    return std::nullopt;
}

SaveResult PenaForm::saveNewPena() {
    // Clearing this lets a retry with a name proceed. It is set again below if the name is still
    // missing.
    nameOnlyMode_ = false;
    if (completeBets_ == 0) return SaveResult::NoBets;

    const double today = oleFromDate(clock_.today());
    DataFiles& files = state_.files;
    // A peña may start on any day up to the one it was created on, so not
    // only the first one tells of a clock set back: any peña starting after
    // today does.
    for (const PenaRecord& p : files.readAllPenas())
        if (p.createdOn > today) return SaveResult::PenaFromFuture;
    // The counts come from the files themselves, as they stand now.
    if (const int draws = files.draws().count(); draws > 0) {
        // The last draw record is checked the same way; records are numbered from 1.
        if (auto newest = files.readDraw(draws); newest && newest->drawDate > today)
            return SaveResult::DrawFromFuture;
    }
    if (!start_.isValid() || start_ < kFirstDraw || start_ > clock_.today())
        return SaveResult::StartOutOfRange;
    // A missing name switches the form to name-only mode and turns off Borrar and Aleatorio.
    // clickCell and randomFill then answer with the name-only message.
    if (name_.isEmpty()) {
        nameOnlyMode_ = true;
        borrarEnabled_ = false;
        aleatorioEnabled_ = false;
        return SaveResult::NameMissing;
    }
    const int next = files.penas().count() + 1;
    if (next > state_.penaLimit) return SaveResult::PenaLimit;

    PenaRecord record = pending_;
    record.setDayFilter(dayFilterText(day_));
    record.hits.fill(0);
    // A simple peña stores its bet count as its mode.
    record.betMode = static_cast<qint16>(mode_ != 0 ? mode_ : completeBets_);
    record.lastCounted = 0;
    record.createdOn = oleFromDate(start_);
    record.setName(name_);
    // Only the slots of complete bets carry values.
    const int rows = modeRows(record.betMode);
    // Zeroes every slot outside the first modeRows(betMode) bets and outside the first n_ numbers
    // and s_ stars.
    for (int b = 0; b < kMaxBets; ++b) {
        for (int k = 0; k < kBetNumberSlots; ++k)
            if (b >= rows || k >= n_) record.numbers[b][k] = 0;
        for (int k = 0; k < kBetStarSlots; ++k)
            if (b >= rows || k >= s_) record.stars[b][k] = 0;
    }

    try {
        appendPenaRecord(files, next, record);
    } catch (const StoreError& e) {
        // Each store error kind maps to a result. Only Unavailable keeps the error text, for
        // saveMessage. Any other kind counts as a failed write.
        switch (e.kind()) {
        case StoreError::Kind::Access:
            return SaveResult::AccessDenied;
        case StoreError::Kind::TooManyRecords:
            return SaveResult::FileFull;
        case StoreError::Kind::Io:
            return SaveResult::WriteFailed;
        case StoreError::Kind::Unavailable:
            refusal_ = e.text();
            return SaveResult::Refused;
        }
        return SaveResult::WriteFailed;
    }
    // The next free record number is advanced, and penaAdded flags the change for the view.
    state_.nextPenaRecord = next + 1;
    state_.view.penaAdded = 1;
    pending_ = PenaRecord();
    // reset() keeps the day and start date for the next peña, and the grid was already cleared by
    // completeBet.
    reset();
    return SaveResult::Saved;
}

std::optional<FormMessage> PenaForm::saveMessage(SaveResult result, const QString& refusal) {
    using namespace creationtext;
    switch (result) {
    case SaveResult::Saved:
    // NoBets shows no message; the button is off in that state anyway.
    case SaveResult::NoBets:
        return std::nullopt;
    case SaveResult::PenaFromFuture:
        return FormMessage{kPenaFromFuture, kError, MessageIcon::Exclamation};
    case SaveResult::DrawFromFuture:
        return FormMessage{kDrawFromFuture, kError, MessageIcon::Exclamation};
    case SaveResult::StartOutOfRange:
        return FormMessage{kStartOutOfRange, kError, MessageIcon::Exclamation};
    case SaveResult::NameMissing:
        return FormMessage{kNameMissing, kError, MessageIcon::Exclamation};
    case SaveResult::PenaLimit:
        return FormMessage{kPenaLimit, kError, MessageIcon::Exclamation};
    case SaveResult::AccessDenied:
        return FormMessage{permissionErrorText(), kPermissionErrorTitle, MessageIcon::Critical};
    case SaveResult::FileFull:
        return FormMessage{fileFullText(kPenaFile), kError, MessageIcon::Critical};
    case SaveResult::WriteFailed:
        return FormMessage{kWriteFailed, kError, MessageIcon::Critical};
    case SaveResult::Refused:
        return FormMessage{refusal, kError, MessageIcon::Critical};
    }
    return std::nullopt;
}
