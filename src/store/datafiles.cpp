/*
 * Gathers the data files of one folder. These are the four record files, the answer file, the
 * ledger and the member store that shares the ledger's file. openAll opens each record file on its
 * own, so a failure leaves the rest usable, and openProblemsText later reports what each could not
 * do. The readAll methods keep the last decoded list and reuse it while the file's stamp is
 * unchanged. Whole-file rewrites go through ops_->replaceWith with a work file, then open the
 * target again.
 */
#include "store/datafiles.h"

#include "store/storeerror.h"

#include <QDir>
#include <QRegularExpression>

DataFiles::DataFiles(std::shared_ptr<FileOps> ops) : ops_(std::move(ops)) {}

void DataFiles::openAll(const QString& folder) {
    folder_ = folder;
    // A StoreError from one file's open is dropped here. openProblemsText reads that file's
    // problem() instead.
    const auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const StoreError&) {
        }
    };
    guarded([&] { penas_.open(pathOf(kPenaFile)); });
    guarded([&] { draws_.open(pathOf(kDrawFile)); });
    // The answer file is closed before being renamed, so openAll can be called again for another
    // folder.
    www_.close();
    www_.setFileName(pathOf(kAnswerFile));
    wwwProblem_.clear();
    // An empty reason means the path may be opened. Read-write is tried first and read-only
    // second; only failing both records a problem.
    wwwProblem_ = notAFileReason(www_.fileName());
    if (wwwProblem_.isEmpty() && !www_.open(QIODevice::ReadWrite) &&
        !www_.open(QIODevice::ReadOnly))
        wwwProblem_ = QStringLiteral("no se ha podido abrir");
    guarded([&] { settings_.open(pathOf(kSettingsFile)); });
    guarded([&] { prizes_.open(pathOf(kPrizeFile)); });
    // Unlike the record files, the ledger's open is not guarded. The members are then opened on
    // the same file, given the ledger's durable flag and problem.
    ledger_.open(pathOf(kLedgerFile));
    attachLedger();
    members_.open(pathOf(kLedgerFile), ledger_.durable(), ledger_.problem());
}

void DataFiles::attachLedger() {
    ledger_.attach(readAllPenas());
}

void DataFiles::commitPenaRecords(const QList<QByteArray>& records,
                                  const std::function<void(Ledger&)>& stage) {
    // Writability and the record count are checked before stage runs, so a refused commit leaves
    // the ledger unstaged.
    penas_.requireWritable();
    if (records.size() > kMaxRecords)
        throw StoreError(StoreError::Kind::TooManyRecords, penas_.path());
    stage(ledger_);
    try {
        rewrite(penas_, kPenaWorkFile, records);
    } catch (const StoreError&) {
        // The pena file was left untouched, so the ledger is attached again to the peñas read back
        // from it before the error is rethrown.
        attachLedger();
        throw;
    }
}

QString DataFiles::openProblemsText() const {
    QStringList lines;
    // Lines come in this order: the four record files, then the ledger, then the answer file.
    for (const RecordFile* f : {&penas_, &draws_, &settings_, &prizes_})
        if (!f->problem().isEmpty())
            lines.append(QStringLiteral("%1: %2.").arg(f->fileName(), f->problem()));
    // The members' refusal is reported only when the ledger itself has no problem.
    if (!ledger_.problem().isEmpty())
        lines.append(QStringLiteral("%1: %2.").arg(kLedgerFile, ledger_.problem()));
    else if (!members_.refusal().isEmpty())
        // The peñas' entries are kept, but the members could not be.
        lines.append(QStringLiteral("%1: %2.").arg(kLedgerFile, members_.refusal()));
    if (!wwwProblem_.isEmpty())
        lines.append(QStringLiteral("%1: %2.").arg(kAnswerFile, wwwProblem_));
    if (lines.isEmpty()) return {};
    return QStringLiteral("Hay archivos de datos que no se han podido abrir del todo:\r\n%1\r\n"
                          "Lo que se pueda leer se mostrará, pero no se cambiará ningún archivo "
                          "que no se haya podido abrir para escribir.")
        .arg(lines.join(QStringLiteral("\r\n")));
}

void DataFiles::closeAll() {
    // The members close before the ledger whose file they share.
    members_.close();
    ledger_.close();
    penas_.close();
    draws_.close();
    settings_.close();
    prizes_.close();
    www_.close();
}

std::optional<PenaRecord> DataFiles::readPena(int n) {
    auto bytes = penas_.read(n);
    if (!bytes) return std::nullopt;
    return PenaRecord::decode(*bytes);
}

void DataFiles::writePena(int n, const PenaRecord& pena) {
    penas_.write(n, pena.encode());
}

QList<PenaRecord> DataFiles::readAllPenas() {
    const RecordFile::Stamp stamp = penas_.stamp();
    // An unchanged stamp returns the cached list without reading the file.
    if (penasRead_.stamp == stamp) return penasRead_.records;
    QList<PenaRecord> out;
    const QList<QByteArray> records = penas_.readAll();
    out.reserve(records.size());
    for (const QByteArray& r : records)
        out.append(PenaRecord::decode(r));
    penasRead_ = {stamp, out};
    return out;
}

std::optional<DrawRecord> DataFiles::readDraw(int n) {
    auto bytes = draws_.read(n);
    if (!bytes) return std::nullopt;
    return DrawRecord::decode(*bytes);
}

void DataFiles::writeDraw(int n, const DrawRecord& draw) {
    draws_.write(n, draw.encode());
}

void DataFiles::appendDraws(int n, const QList<DrawRecord>& draws) {
    QList<QByteArray> records;
    records.reserve(draws.size());
    for (const DrawRecord& d : draws)
        records.append(d.encode());
    // Writes the encoded draws as records starting at n.
    draws_.write(n, records);
}

QList<DrawRecord> DataFiles::readAllDraws() {
    const RecordFile::Stamp stamp = draws_.stamp();
    if (drawsRead_.stamp == stamp) return drawsRead_.records;
    QList<DrawRecord> out;
    const QList<QByteArray> records = draws_.readAll();
    out.reserve(records.size());
    for (const QByteArray& r : records)
        out.append(DrawRecord::decode(r));
    drawsRead_ = {stamp, out};
    return out;
}

QList<PrizeRecord> DataFiles::readAllPrizes() {
    const RecordFile::Stamp stamp = prizes_.stamp();
    if (prizesRead_.stamp == stamp) return prizesRead_.records;
    QList<PrizeRecord> out;
    const QList<QByteArray> records = prizes_.readAll();
    out.reserve(records.size());
    for (const QByteArray& r : records)
        out.append(PrizeRecord::decode(r));
    prizesRead_ = {stamp, out};
    return out;
}

SettingsRecord DataFiles::readSettings() {
    SettingsRecord s;
    // Settings live in record 1. A missing record leaves raw default-constructed.
    if (auto bytes = settings_.read(1)) s.raw = *bytes;
    return s;
}

void DataFiles::writeSettings(const SettingsRecord& settings) {
    settings_.write(1, settings.raw);
}

void DataFiles::rewrite(RecordFile& file, const QString& workName,
                        const QList<QByteArray>& records) {
    // Both checks run before anything is touched, so a refusal leaves the file open and unchanged.
    file.requireWritable();
    if (records.size() > kMaxRecords)
        throw StoreError(StoreError::Kind::TooManyRecords, file.path());
    const QString target = file.path();
    try {
        // replaceWith gets a callback that closes the data file, so the file can be closed while
        // the replacement happens.
        ops_->replaceWith(pathOf(workName), target, records, [&] { file.close(); });
    } catch (const StoreError&) {
        // The data file is untouched: open it again if it was closed.
        try {
            // A failed reopen is swallowed so that the original error is the one rethrown.
            if (!file.isOpen()) file.open(target);
        } catch (const StoreError&) {
        }
        throw;
    }
    // Reopened so later reads see the new contents.
    file.open(target);
}

void DataFiles::rewritePenas(const QList<PenaRecord>& penas) {
    QList<QByteArray> records;
    records.reserve(penas.size());
    for (const PenaRecord& p : penas)
        records.append(p.encode());
    rewrite(penas_, kPenaWorkFile, records);
}

void DataFiles::rewritePenaRecords(const QList<QByteArray>& records) {
    rewrite(penas_, kPenaWorkFile, records);
}

void DataFiles::rewriteDraws(const QList<DrawRecord>& draws) {
    QList<QByteArray> records;
    records.reserve(draws.size());
    for (const DrawRecord& d : draws)
        records.append(d.encode());
    rewrite(draws_, kDrawWorkFile, records);
}

void DataFiles::rewritePrizes(const QList<PrizeRecord>& prizes) {
    QList<QByteArray> records;
    records.reserve(prizes.size());
    for (const PrizeRecord& p : prizes)
        records.append(p.encode());
    rewrite(prizes_, kPrizeWorkFile, records);
}

void DataFiles::emptyDraws() {
    // Emptying means rewriting with zero records.
    rewriteDraws({});
}

// Removes the given names plus any leftover file in the folder matching the pattern, such as
// "numeros-corrupto-2.dat.part". A failed removal is ignored, so every name is tried.
void removeLeftoverWorkFiles(FileOps& ops, const QString& folder, const QStringList& names) {
    const QDir dir(folder);
    static const QRegularExpression part(
        QStringLiteral("^(numeros\\.bak|(numeros|premios)-corrupto(-\\d+)?\\.dat)\\.part$"));
    QStringList leftovers = names;
    // System and Hidden are included so that files with those attributes are matched too.
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (part.match(name).hasMatch()) leftovers.append(name);
    for (const QString& name : leftovers) {
        try {
            ops.remove(dir.filePath(name));
        } catch (const StoreError&) {
        }
    }
}
