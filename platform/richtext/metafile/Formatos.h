/*
 * Declares matching recognise, measure and draw functions for WMF and EMF bytes, so a dispatcher
 * can treat both kinds the same way.
 */
#pragma once
// The two record decoders behind Metarquivo.h.
#include "platform/richtext/metafile/Metarquivo.h"

bool EhWmf(QByteArrayView dados);
QSizeF TamanhoWmf(QByteArrayView dados);
bool DesenhaWmf(QByteArrayView dados, QImage& imagem, const LimitesMetarquivo& limites, qint64* pixels);

bool EhEmf(QByteArrayView dados);
QSizeF TamanhoEmf(QByteArrayView dados);
bool DesenhaEmf(QByteArrayView dados, QImage& imagem, const LimitesMetarquivo& limites, qint64* pixels);
