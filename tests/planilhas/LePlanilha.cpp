/*
 * Reads an XLSX file back for tests by running a Python script with openpyxl in a child process
 * and parsing the JSON it prints. The caller gets an empty object and a message in erro when the
 * process fails or its output is not a JSON object.
 */
#include "LePlanilha.h"

#include <QJsonDocument>
#include <QProcess>

namespace {

// Bools are tested before ints because Python's bool is a subclass of int; an empty sheet argument
// selects the active sheet.
const char* const kScript = R"(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb[sys.argv[2]] if len(sys.argv) > 2 and sys.argv[2] else wb.active
linhas = []
for row in ws.iter_rows():
    r = []
    for c in row:
        v = c.value
        if v is None: r.append(None)
        elif isinstance(v, bool): r.append(["b", str(v), c.number_format])
        elif isinstance(v, int): r.append(["i", str(v), c.number_format])
        elif isinstance(v, float): r.append(["f", repr(v), c.number_format])
        elif isinstance(v, datetime.datetime): r.append(["d", v.isoformat(), c.number_format])
        else: r.append(["s", v, c.number_format])
    linhas.append(r)
print(json.dumps({"folhas": wb.sheetnames, "linhas": linhas, "congela": ws.freeze_panes, "filtro": ws.auto_filter.ref,
                  "titulosImpressos": ws.print_title_rows, "larguras": {k: d.width for k, d in ws.column_dimensions.items()}}))
)";

} // namespace

QJsonObject LePlanilha(const QString& caminho, QString* erro, const QString& folha) {
    QProcess p;
    // The system's Python: the one first on PATH may lack openpyxl.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScript), caminho, folha});
    // Waits up to 60 seconds; a timeout, crash or non-zero exit yields the script's stderr plus
    // QProcess's error text. erro must point to a string.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return {};
    }
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(p.readAllStandardOutput(), &e);
    // On unparsable output d.object() is empty, so the caller still sees an empty object.
    if (!d.isObject())
        *erro = e.errorString();
    return d.object();
}
