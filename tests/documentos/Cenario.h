/*
 * Inline helpers that each insert one row into the test database through Sql::valor and return the
 * id from the insert's returning clause. Tests chain them: a person id feeds a property, a note or
 * a guide, and a nature id feeds notes and guide lines. Columns the tests never vary get fixed
 * values, such as the emission and guide dates. The tests call these helpers after creating a
 * BancoTeste, and conta reads back single counts.
 */
#pragma once

// Small fixtures of people, properties, natures, document and protocol types, guides and protocols.

#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace CenarioDocumentos {

// Every person gets codigo 1, which is why the lookups in TesteComandosNotas show both "000001
// Ana" and "000001 Bia".
inline qint64 pessoa(const QString& nome) {
    return Sql::valor(QStringLiteral("insert into pessoas (nome, codigo) values (?, 1) returning id"), {nome}).toLongLong();
}

// The name is also stored as razao. Status 1 is what the note sender lookup offers;
// TesteComandosNotas sets another property to 0 to hide it.
inline qint64 propriedade(qint64 idPessoa, const QString& nome) {
    return Sql::valor(QStringLiteral("insert into propriedades (idpessoa, nome, razao, status) values (?, ?, ?, 1) returning id"),
                      {idPessoa, nome, nome})
        .toLongLong();
}

inline qint64 natureza(const QString& descricao) {
    return Sql::valor(QStringLiteral("insert into tipo_natureza (descricao) values (?) returning id"), {descricao}).toLongLong();
}

inline qint64 tipoDocumento(const QString& descricao) {
    return Sql::valor(QStringLiteral("insert into tipo_documento (descricao) values (?) returning id"), {descricao})
        .toLongLong();
}

// A protocol type; by default nothing required but the documents.
inline qint64 tipoProtocolo(const QString& descricao, bool documentos = true, bool usuario = false, bool pessoa = false) {
    // Turns each flag into the 'True'/'False' text the table stores, matching the literal 'False'
    // written for responsavel, documentoresponsavel and valor.
    const auto f = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    return Sql::valor(QStringLiteral("insert into tipo_protocolo (descricao, usuario, pessoa, responsavel, "
                                     "documentoresponsavel, valor, documentos) values (?, ?, ?, 'False', 'False', "
                                     "'False', ?) returning id"),
                      {descricao, f(usuario), f(pessoa), f(documentos)})
        .toLongLong();
}

// idPessoa 0 is bound as the number 0, not as NULL; every protocol gets the same fixed date.
inline qint64 protocolo(int codigo, qint64 idTipo, qint64 idPessoa = 0, int status = 1) {
    return Sql::valor(QStringLiteral("insert into protocolo (codigo, data, idtipoprotocolo, idpessoa, status) "
                                     "values (?, ?, ?, ?, ?) returning id"),
                      {codigo, QDate(2024, 5, 10), idTipo, idPessoa, status})
        .toLongLong();
}

// The value is passed as text and cast through varchar, so a decimal string such as "12.34" is
// converted to numeric(15,2) by the database.
inline qint64 documento(qint64 idProtocolo, qint64 idTipo, const QString& numero, const QString& valor) {
    return Sql::valor(QStringLiteral("insert into documentos_protocolo (idprotocolo, idtipodocumento, numero, valor) "
                                     "values (?, ?, ?, cast(cast(? as varchar(20)) as numeric(15,2))) returning id"),
                      {idProtocolo, idTipo, numero, valor})
        .toLongLong();
}

// codigos defaults to an empty string; TesteGuias passes "123" and reads it back from cgta.
inline qint64 guia(qint64 idOrigem, qint64 idDestino, qint64 idRequerente, const QString& codigos = {}) {
    return Sql::valor(QStringLiteral("insert into gta (datahora, idorigem, iddestino, idrequerente, codigos) "
                                     "values (?, ?, ?, ?, ?) returning id"),
                      {QDateTime(QDate(2024, 6, 3), QTime(8, 30)), idOrigem, idDestino, idRequerente, codigos})
        .toLongLong();
}

// sexo is a one-letter code such as "M" or "F"; especie and faixa are free text.
inline qint64 animal(qint64 idGta, int quantidade, qint64 idNatureza, const QString& especie, const QString& sexo,
                     const QString& faixa) {
    return Sql::valor(QStringLiteral("insert into itens_gta (idgta, quantidade, idtiponatureza, especie, idsexo, "
                                     "faixaetaria) values (?, ?, ?, ?, ?, ?) returning id"),
                      {idGta, quantidade, idNatureza, especie, sexo, faixa})
        .toLongLong();
}

// Every item gets the unit 'UN'.
inline qint64 item(const QString& descricao, int codigo) {
    return Sql::valor(QStringLiteral("insert into itens (codigo, descricao, unidade) values (?, ?, 'UN') returning id"),
                      {codigo, descricao})
        .toLongLong();
}

// A note ready to save but for its number; status and number as given.
inline qint64 nota(int numero, qint64 idNatureza, qint64 idRemetente, qint64 idDestinatario, int status = 1) {
    // Every note is emitted on 2024-03-01. The list test's date rows rely on this: 2024-01-01
    // keeps the notes and 2024-03-02 drops them.
    return Sql::valor(QStringLiteral("insert into notas (numero, tipo, idnatureza, emissao, responsavel, idremetente, "
                                     "iddestinatario, status, exercicio, endereco) values (?, 'S', ?, ?, 'Rui', ?, ?, ?, "
                                     "'2024', 'Rua A') returning id"),
                      {numero, idNatureza, QDate(2024, 3, 1), idRemetente, idDestinatario, status})
        .toLongLong();
}

// Quantity is cast to numeric(15,4) and value to numeric(15,2), both from text; the rate is fixed
// at 12.
inline qint64 itemNota(qint64 idNota, qint64 idItem, const QString& quantidade, const QString& valor) {
    return Sql::valor(QStringLiteral("insert into itens_nota (idnota, iditem, quantidade, valor, aliquota) values "
                                     "(?, ?, cast(cast(? as varchar(20)) as numeric(15,4)), "
                                     "cast(cast(? as varchar(20)) as numeric(15,2)), 12) returning id"),
                      {idNota, idItem, quantidade, valor})
        .toLongLong();
}

// Reads the first column of the first row as an int; it is meant for count(*) queries.
inline int conta(const QString& sql, const QVariantList& binds = {}) {
    return Sql::valor(sql, binds).toInt();
}

} // namespace CenarioDocumentos
