// jetwriter: writes a Jet 4 database from a JSON description of its tables.
#include "DescricaoJson.h"
#include "EscritorJet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// The exit code is 1 for failures reported here; a wrong number of arguments gives 2 with the help
// text.
int Erro(const QString& mensagem)
{
    QTextStream(stderr) << "jetwriter: " << mensagem << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before process(), which takes the arguments from it.
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Grava um banco Jet 4 (.mdb) a partir de uma descrição em JSON."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("entrada.json"), QStringLiteral("Tabelas, colunas e linhas."));
    p.addPositionalArgument(QStringLiteral("saida.mdb"), QStringLiteral("Banco a gravar."));
    const QCommandLineOption arquivoSenha(QStringLiteral("password-file"),
                                          QStringLiteral("Lê a senha do banco da primeira linha do arquivo."),
                                          QStringLiteral("arquivo"));
    const QCommandLineOption variavelSenha(QStringLiteral("password-env"),
                                           QStringLiteral("Lê a senha do banco da variável de ambiente."),
                                           QStringLiteral("variável"));
    p.addOption(arquivoSenha);
    p.addOption(variavelSenha);
    // Handles --help, unknown options and missing option values itself, ending the program in
    // those cases, so the code below sees a well-formed command line.
    p.process(app);

    const QStringList args = p.positionalArguments();
    if (args.size() != 2) {
        QTextStream(stderr) << p.helpText();
        return 2;
    }
    if (p.isSet(arquivoSenha) && p.isSet(variavelSenha))
        return Erro(QStringLiteral("Use --password-file ou --password-env, não os dois."));

    QString senha;
    // With neither option the password stays empty, which means no password.
    if (p.isSet(arquivoSenha)) {
        QFile f(p.value(arquivoSenha));
        if (!f.open(QIODevice::ReadOnly))
            return Erro(QStringLiteral("Não foi possível ler o arquivo da senha: %1").arg(f.errorString()));
        // readLine() keeps the line end. Only CR and LF are removed, so trailing spaces remain
        // part of the password: "abc " followed by CR LF gives "abc ".
        senha = QString::fromUtf8(f.readLine());
        while (senha.endsWith(u'\n') || senha.endsWith(u'\r'))
            senha.chop(1);
    } else if (p.isSet(variavelSenha)) {
        const QByteArray nome = p.value(variavelSenha).toLocal8Bit();
        // Tells a missing variable from one that is set but empty; the second passes.
        if (!qEnvironmentVariableIsSet(nome.constData()))
            return Erro(QStringLiteral("A variável de ambiente \"%1\" não existe.").arg(p.value(variavelSenha)));
        senha = qEnvironmentVariable(nome.constData());
    }

    QFile entrada(args[0]);
    if (!entrada.open(QIODevice::ReadOnly))
        return Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(args[0], entrada.errorString()));
    jet::DescricaoBanco descricao;
    QString erro;
    if (!jet::LeDescricaoJson(entrada.readAll(), &descricao, &erro))
        return Erro(erro);
    // The output path is first used here, after the description has been read in full, so bad
    // input leaves an existing file untouched.
    if (!jet::EscreveBancoComOpcoes(args[1], descricao.tabelas, jet::OpcoesBanco{senha, descricao.criacao}, &erro))
        return Erro(erro);
    return 0;
}
