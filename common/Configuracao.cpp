/*
 * Builds a new QSettings for each value asked, so a program folder changed through
 * DefinePastaPrograma counts from the next read on.
 */
#include "Configuracao.h"

#include "Caminhos.h"

#include <QSettings>

namespace {
QString leValor(const QString& chave)
{
    QSettings s(PastaPrograma() + QLatin1Char('/') + NomeArquivoConfiguracao(), QSettings::IniFormat);
    return s.value(chave).toString();
}
} // namespace

QString NomeArquivoConfiguracao() { return QStringLiteral("orquimba.ini"); }
QString SenhaBanco() { return leValor(QStringLiteral("banco/senha")); }
QString HostFabricantes() { return leValor(QStringLiteral("fabricantes/host")); }
