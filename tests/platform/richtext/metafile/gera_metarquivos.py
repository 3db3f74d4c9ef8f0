#!/usr/bin/env python3
"""Writes the small WMF, EMF and RTF fixtures of the metafile tests, record by record as the
published WMF and EMF formats lay them out. Run from anywhere; writes beside itself.
The libreoffice-formas.* files were made by LibreOffice from libreoffice-formas.svg
(soffice --headless --convert-to emf / --convert-to wmf)."""
import os
import struct

AQUI = os.path.dirname(os.path.abspath(__file__))


def cor(r, g, b):
    return struct.pack('<BBBB', r, g, b, 0)


def dib(largura, altura, linhas_de_baixo, bits=24, paleta=b''):
    """A packed DIB, bottom row first; `linhas_de_baixo` are lists of pixels ((r,g,b) or indexes)."""
    dados = b''
    for linha in linhas_de_baixo:
        if bits == 24:
            l = b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in linha)
        elif bits == 32:
            l = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in linha)
        elif bits == 8:
            l = bytes(linha)
        else:
            raise ValueError
        dados += l + b'\0' * ((-len(l)) % 4)
    cores = len(paleta) // 4
    cab = struct.pack('<IiiHHIIiiII', 40, largura, altura, 1, bits, 0, len(dados), 3780, 3780, cores, 0)
    return cab + paleta, dados


# ---------------------------------------------------------------- EMF

class Emf:
    def __init__(self, largura, altura, objetos=16):
        self.largura, self.altura, self.objetos = largura, altura, objetos
        self.registros = []

    def r(self, tipo, corpo=b''):
        corpo += b'\0' * ((-len(corpo)) % 4)
        self.registros.append(struct.pack('<II', tipo, 8 + len(corpo)) + corpo)

    def bruto(self, b):
        self.registros.append(b)

    def bytes(self):
        fim = struct.pack('<IIIII', 14, 20, 0, 0, 20)
        corpo = b''.join(self.registros) + fim
        # a 96 dpi reference device: 960 pixels in 254 mm
        quadro = (0, 0, round(self.largura * 2540 / 96), round(self.altura * 2540 / 96))
        cab = struct.pack('<II4i4iIIIIHHIII2i2i', 1, 88, 0, 0, self.largura - 1, self.altura - 1, *quadro,
                          0x464D4520, 0x10000, 88 + len(corpo), len(self.registros) + 2, self.objetos, 0,
                          0, 0, 0, 960, 960, 254, 254)
        return cab + corpo

    # records
    def pincel(self, ih, estilo, c, hachura=0): self.r(39, struct.pack('<II', ih, estilo) + c + struct.pack('<I', hachura))
    def caneta(self, ih, estilo, largura, c): self.r(38, struct.pack('<IIii', ih, estilo, largura, 0) + c)
    def seleciona(self, ih): self.r(37, struct.pack('<I', ih))
    def apaga(self, ih): self.r(40, struct.pack('<I', ih))
    def retangulo(self, l, t, r, b): self.r(43, struct.pack('<4i', l, t, r, b))
    def elipse(self, l, t, r, b): self.r(42, struct.pack('<4i', l, t, r, b))
    def arco(self, tipo, caixa, inicio, fim): self.r(tipo, struct.pack('<4i2i2i', *caixa, *inicio, *fim))
    def poligono16(self, pts): self.r(86, struct.pack('<4iI', 0, 0, 0, 0, len(pts)) + b''.join(struct.pack('<hh', *p) for p in pts))
    def polilinha16(self, pts): self.r(87, struct.pack('<4iI', 0, 0, 0, 0, len(pts)) + b''.join(struct.pack('<hh', *p) for p in pts))
    def polipoligono16(self, polis):
        total = sum(len(p) for p in polis)
        self.r(91, struct.pack('<4iII', 0, 0, 0, 0, len(polis), total) + b''.join(struct.pack('<I', len(p)) for p in polis)
               + b''.join(struct.pack('<hh', *q) for p in polis for q in p))
    def u32(self, tipo, v): self.r(tipo, struct.pack('<I', v))
    def ponto(self, tipo, x, y): self.r(tipo, struct.pack('<ii', x, y))

    def stretchdibits(self, xd, yd, cxd, cyd, info, bits, rop=0xCC0020):
        larg, alt = struct.unpack('<ii', info[4:12])
        off = 8 + 72
        corpo = struct.pack('<4i6i4III', 0, 0, 0, 0, xd, yd, 0, 0, larg, abs(alt), off, len(info), off + len(info),
                            len(bits), 0, rop) + struct.pack('<ii', cxd, cyd)
        self.r(81, corpo + info + bits)

    def bitblt(self, tipo, xd, yd, cxd, cyd, info, bits, rop=0xCC0020):
        esticado = tipo == 77
        fixo = 8 + 16 + 16 + 4 + 8 + 24 + 8 + 16 + (8 if esticado else 0)
        larg, alt = struct.unpack('<ii', info[4:12]) if info else (0, 0)
        corpo = struct.pack('<4i4iIii', 0, 0, 0, 0, xd, yd, cxd, cyd, rop, 0, 0) + struct.pack('<6f', 1, 0, 0, 1, 0, 0)
        corpo += cor(255, 255, 255) + struct.pack('<I', 0)
        corpo += struct.pack('<IIII', fixo if info else 0, len(info), fixo + len(info) if info else 0, len(bits))
        if esticado:
            corpo += struct.pack('<ii', larg, abs(alt))
        self.r(tipo, corpo + info + bits)

    def fonte(self, ih, altura, peso, nome):
        nomew = nome.encode('utf-16-le')[:62]
        nomew += b'\0' * (64 - len(nomew))
        self.r(82, struct.pack('<I5i8B', ih, altura, 0, 0, 0, peso, 0, 0, 0, 1, 0, 0, 0, 0) + nomew)

    def texto(self, x, y, s):
        sw = s.encode('utf-16-le')
        off = 8 + 16 + 12 + 8 + 12 + 16 + 4
        self.r(84, struct.pack('<4iIff', 0, 0, 0, 0, 1, 0, 0) + struct.pack('<iiIII', x, y, len(s), off, 0)
               + struct.pack('<4i', 0, 0, 0, 0) + struct.pack('<I', 0) + sw)

    def regiao(self, rets):
        return struct.pack('<IIII4i', 32, 1, len(rets), 16 * len(rets), 0, 0, 0, 0) + b''.join(struct.pack('<4i', *q) for q in rets)


def emf_formas():
    e = Emf(240, 100)
    e.caneta(2, 5, 0, cor(0, 0, 0)); e.seleciona(2)                         # PS_NULL
    e.pincel(1, 0, cor(255, 0, 0)); e.seleciona(1); e.retangulo(10, 10, 50, 50)
    e.u32(18, 2); e.u32(25, struct.unpack('<I', cor(255, 255, 255))[0])     # opaque, white behind the hatch
    e.pincel(3, 2, cor(0, 160, 0), 4); e.seleciona(3); e.retangulo(60, 10, 100, 50)
    e.apaga(1); e.pincel(1, 0, cor(0, 0, 255)); e.seleciona(1); e.elipse(110, 10, 150, 50)
    e.seleciona(0x80000004); e.r(44, struct.pack('<4i2i', 160, 10, 195, 50, 20, 20))   # BLACK_BRUSH
    e.seleciona(0x80000002); e.arco(47, (10, 55, 50, 95), (50, 75), (30, 55))          # pie, GRAY_BRUSH
    e.pincel(5, 0, cor(255, 255, 0)); e.seleciona(5); e.arco(46, (60, 55, 100, 95), (100, 75), (60, 75))
    e.pincel(6, 0, cor(255, 0, 255)); e.seleciona(6); e.poligono16([(110, 95), (130, 55), (150, 95)])
    e.pincel(7, 0, cor(0, 255, 255)); e.seleciona(7)
    e.polipoligono16([[(160, 60), (175, 60), (175, 75), (160, 75)], [(180, 80), (195, 80), (195, 95), (180, 95)]])
    e.caneta(8, 0, 3, cor(0, 0, 0)); e.seleciona(8)
    e.polilinha16([(0, 52), (240, 52)])
    e.arco(45, (200, 10, 240, 50), (240, 30), (200, 30))
    return e.bytes()


def emf_mapa():
    e = Emf(100, 100)
    e.seleciona(0x80000008)                                                 # NULL_PEN
    e.u32(17, 8)                                                            # MM_ANISOTROPIC
    e.ponto(10, 1000, 1000); e.ponto(9, 2000, 2000); e.ponto(12, 0, 0); e.ponto(11, 100, 100)
    e.pincel(1, 0, cor(255, 0, 0)); e.seleciona(1); e.retangulo(1000, 1000, 2000, 2000)
    e.r(33)                                                                 # SAVEDC
    e.r(35, struct.pack('<6f', 0.5, 0, 0, 0.5, 2000, 2000))
    e.pincel(2, 0, cor(0, 0, 255)); e.seleciona(2); e.retangulo(0, 0, 2000, 2000)
    e.r(34, struct.pack('<i', -1))                                          # RESTOREDC: brush red, no world
    e.pincel(3, 0, cor(0, 160, 0)); e.seleciona(3); e.retangulo(2000, 1000, 3000, 2000)
    e.ponto(12, 0, 100); e.ponto(11, 100, -100)                             # y grows upwards
    e.pincel(4, 0, cor(255, 255, 0)); e.seleciona(4); e.retangulo(1000, 1000, 2000, 2000)
    return e.bytes()


def emf_recorte():
    e = Emf(100, 100)
    e.seleciona(0x80000008)
    e.r(30, struct.pack('<4i', 10, 10, 60, 60)); e.r(29, struct.pack('<4i', 20, 20, 40, 40))
    e.pincel(1, 0, cor(255, 0, 0)); e.seleciona(1); e.retangulo(0, 0, 100, 100)
    rg = e.regiao([(70, 70, 90, 90)])
    e.r(75, struct.pack('<II', len(rg), 5) + rg)                            # RGN_COPY
    e.pincel(2, 0, cor(0, 0, 255)); e.seleciona(2); e.retangulo(0, 0, 100, 100)
    e.r(75, struct.pack('<II', 0, 5))                                       # no clipping
    e.r(33); e.r(30, struct.pack('<4i', 0, 90, 10, 100)); e.r(34, struct.pack('<i', -1))
    e.pincel(3, 0, cor(0, 160, 0)); e.seleciona(3); e.retangulo(45, 0, 55, 10)
    return e.bytes()


def emf_texto():
    e = Emf(200, 60)
    e.fonte(1, -30, 700, 'DejaVu Sans'); e.seleciona(1)
    e.u32(24, struct.unpack('<I', cor(0, 0, 255))[0]); e.u32(18, 1); e.u32(22, 6 | 24)   # centre, baseline
    e.texto(100, 40, 'MMMM')
    e.fonte(2, -12, 400, 'DejaVu Sans'); e.seleciona(2)
    e.u32(24, struct.unpack('<I', cor(255, 0, 0))[0]); e.u32(22, 0)
    e.texto(0, 0, 'ab')
    return e.bytes()


def emf_bitmaps():
    e = Emf(120, 40)
    info, bits = dib(2, 2, [[(0, 0, 255), (0, 160, 0)], [(255, 0, 0), (255, 255, 255)]])
    e.stretchdibits(0, 0, 40, 40, info, bits)
    paleta = cor(0, 0, 0) + struct.pack('<BBBB', 255, 128, 0, 0)           # index 1: (0, 128, 255)
    info8, bits8 = dib(20, 20, [[1] * 20] * 20, bits=8, paleta=paleta)
    e.bitblt(76, 50, 0, 20, 20, info8, bits8)
    info32, bits32 = dib(1, 1, [[(255, 0, 255)]], bits=32)
    e.bitblt(77, 80, 0, 20, 20, info32, bits32)
    e.pincel(1, 0, cor(255, 255, 0)); e.seleciona(1)
    e.bitblt(76, 100, 0, 20, 20, b'', b'', rop=0xF00021)                  # PATCOPY, no bitmap
    return e.bytes()


def emf_dual():
    e = Emf(60, 60)
    # EMF+ records in comments: a header and a FillRects that GDI playback does not draw
    mais = struct.pack('<HHII', 0x4001, 1, 28, 16) + struct.pack('<IIII', 0xDBC01002, 1, 96, 96)
    mais += struct.pack('<HHII', 0x400A, 0x8000, 32, 20) + struct.pack('<II', 0xFF00FF00, 1) + struct.pack('<4f', 0, 0, 60, 60)
    e.r(70, struct.pack('<I', 4 + len(mais)) + b'EMF+' + mais)
    e.r(70, struct.pack('<I', 8) + b'GDIC\x01\x00\x00\x00')
    e.seleciona(0x80000008)
    e.pincel(1, 0, cor(255, 0, 0)); e.seleciona(1); e.retangulo(10, 10, 50, 50)
    return e.bytes()


def emf_caminho():
    e = Emf(100, 100)
    e.seleciona(0x80000008)
    e.r(59); e.ponto(27, 10, 10); e.ponto(54, 90, 10); e.ponto(54, 50, 90); e.r(61); e.r(60)
    e.pincel(1, 0, cor(0, 160, 0)); e.seleciona(1); e.r(62, struct.pack('<4i', 0, 0, 0, 0))
    e.r(59); e.retangulo(0, 60, 40, 100); e.r(60); e.u32(67, 5)            # clip to the path
    e.pincel(2, 0, cor(0, 0, 255)); e.seleciona(2); e.retangulo(0, 0, 100, 100)
    return e.bytes()


def emf_ruim():
    e = Emf(100, 50)
    e.seleciona(0x80000008)
    e.pincel(1, 0, cor(255, 0, 0)); e.seleciona(1); e.retangulo(0, 0, 40, 50)
    e.r(86, struct.pack('<4iI', 0, 0, 0, 0, 1000000) + struct.pack('<hh', 1, 1))   # more points than bytes
    e.r(9999, b'\1\2\3\4')                                                          # unknown type
    e.seleciona(77)                                                                 # no such object
    e.r(81, struct.pack('<4i6i4III', 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 5000, 40, 6000, 16, 0, 0xCC0020) + struct.pack('<ii', 100, 50))
    e.r(42, struct.pack('<2i', 5, 5))                                                   # an ellipse cut short
    e.pincel(2, 0, cor(0, 0, 255)); e.seleciona(2); e.retangulo(60, 0, 100, 50)
    e.bruto(struct.pack('<II', 43, 4000) + struct.pack('<4i', 0, 0, 100, 50))      # runs past the end
    return e.bytes()


# ---------------------------------------------------------------- WMF

class Wmf:
    def __init__(self, objetos=8):
        self.objetos = objetos
        self.registros = []

    def r(self, funcao, *palavras, bruto=b''):
        corpo = struct.pack('<%dh' % len(palavras), *palavras) + bruto
        corpo += b'\0' * (len(corpo) % 2)
        self.registros.append(struct.pack('<IH', 3 + len(corpo) // 2, funcao) + corpo)

    def bytes(self, caixa=None, polegada=1440):
        corpo = b''.join(self.registros) + struct.pack('<IH', 3, 0)
        maior = max(len(x) for x in self.registros) // 2
        cab = struct.pack('<HHHIHIH', 1, 9, 0x300, 9 + len(corpo) // 2, self.objetos, maior, 0)
        if caixa is None:
            return cab + corpo
        p = struct.pack('<IH4hHI', 0x9AC6CDD7, 0, *caixa, polegada, 0)
        soma = 0
        for i in range(0, 20, 2):
            soma ^= struct.unpack('<H', p[i:i + 2])[0]
        return p + struct.pack('<H', soma) + cab + corpo

    def pincel(self, estilo, c, hachura=0): self.r(0x02FC, estilo, bruto=c + struct.pack('<H', hachura))
    def caneta(self, estilo, largura, c): self.r(0x02FA, estilo, largura, 0, bruto=c)
    def seleciona(self, i): self.r(0x012D, i)
    def apaga(self, i): self.r(0x01F0, i)
    def retangulo(self, l, t, r, b): self.r(0x041B, b, r, t, l)
    def elipse(self, l, t, r, b): self.r(0x0418, b, r, t, l)
    def cor(self, funcao, c): self.r(funcao, bruto=c)
    def fonte(self, altura, peso, nome, charset=0):
        self.r(0x02FB, altura, 0, 0, 0, peso, bruto=struct.pack('<8B', 0, 0, 0, charset, 0, 0, 0, 0) + nome.encode('latin-1') + b'\0')


def wmf_formas():
    w = Wmf()
    w.r(0x020B, 0, 0); w.r(0x020C, 100, 240)                               # window origin, extent (y, x)
    w.caneta(5, 0, cor(0, 0, 0)); w.seleciona(0)                            # object 0: null pen
    w.pincel(0, cor(255, 0, 0)); w.seleciona(1); w.retangulo(10, 10, 50, 50)   # object 1
    w.r(0x0102, 2); w.cor(0x0201, cor(255, 255, 255))
    w.pincel(2, cor(0, 160, 0), 4); w.seleciona(2); w.retangulo(60, 10, 100, 50)   # object 2: hatch
    w.apaga(1); w.pincel(0, cor(0, 0, 255)); w.seleciona(1); w.elipse(110, 10, 150, 50)   # slot 1 again
    w.pincel(0, cor(0, 0, 0)); w.seleciona(3); w.r(0x061C, 20, 20, 50, 195, 10, 160)     # round rect
    w.pincel(0, cor(128, 128, 128)); w.seleciona(4); w.r(0x081A, 55, 30, 75, 50, 95, 50, 55, 10)   # pie
    w.pincel(0, cor(255, 255, 0)); w.seleciona(5); w.r(0x0830, 75, 60, 75, 100, 95, 100, 55, 60)   # chord
    w.pincel(0, cor(255, 0, 255)); w.seleciona(6); w.r(0x0324, 3, 110, 95, 130, 55, 150, 95)
    w.apaga(5); w.apaga(4); w.apaga(3)
    w.pincel(0, cor(0, 255, 255)); w.seleciona(3)
    w.r(0x0538, 2, 4, 4, 160, 60, 175, 60, 175, 75, 160, 75, 180, 80, 195, 80, 195, 95, 180, 95)
    w.caneta(0, 3, cor(0, 0, 0)); w.seleciona(4)
    w.r(0x0325, 2, 0, 52, 240, 52)
    w.r(0x0817, 30, 200, 30, 240, 50, 240, 10, 200)                         # arc: end, start, box
    w.fonte(-14, 700, 'DejaVu Sans'); w.seleciona(5)
    w.cor(0x0209, cor(0, 0, 255)); w.r(0x0102, 1); w.r(0x012E, 0)
    w.r(0x0521, 2, bruto=b'Ab' + struct.pack('<hh', 80, 200))              # TEXTOUT at (200, 80)
    return w.bytes()


def wmf_bitmaps():
    w = Wmf()
    w.r(0x020B, 0, 0); w.r(0x020C, 40, 160)
    info, bits = dib(2, 2, [[(0, 0, 255), (0, 160, 0)], [(255, 0, 0), (255, 255, 255)]])
    w.r(0x0F43, *struct.unpack('<hh', struct.pack('<I', 0xCC0020)), 0, 2, 2, 0, 0, 40, 40, 0, 0, bruto=info + bits)
    paleta = cor(0, 0, 0) + struct.pack('<BBBB', 255, 128, 0, 0)
    info8, bits8 = dib(20, 20, [[1] * 20] * 20, bits=8, paleta=paleta)
    w.r(0x0940, *struct.unpack('<hh', struct.pack('<I', 0xCC0020)), 0, 0, 20, 20, 0, 50, bruto=info8 + bits8)
    info32, bits32 = dib(1, 1, [[(255, 0, 255)]], bits=32)
    w.r(0x0B41, *struct.unpack('<hh', struct.pack('<I', 0xCC0020)), 1, 1, 0, 0, 20, 20, 0, 80, bruto=info32 + bits32)
    w.pincel(0, cor(255, 255, 0)); w.seleciona(0)
    w.r(0x061D, *struct.unpack('<hh', struct.pack('<I', 0xF00021)), 20, 20, 0, 100)   # PATBLT
    info24, bits24 = dib(1, 1, [[(0, 160, 0)]])
    w.r(0x0D33, 0, 1, 0, 0, 0, 1, 1, 30, 140, bruto=info24 + bits24)        # SETDIBTODEV, one pixel
    return w.bytes()


def wmf_recorte():
    w = Wmf()
    w.r(0x020B, 0, 0); w.r(0x020C, 1000, 2000)                             # 2000 x 1000 logical
    w.caneta(5, 0, cor(0, 0, 0)); w.seleciona(0)
    w.r(0x001E)                                                             # SAVEDC
    w.r(0x0416, 600, 600, 100, 100)                                         # intersect (100,100)-(600,600)
    w.r(0x0415, 400, 400, 200, 200)                                         # exclude (200,200)-(400,400)
    w.pincel(0, cor(255, 0, 0)); w.seleciona(1); w.retangulo(0, 0, 2000, 1000)
    w.r(0x0127, -1)                                                         # RESTOREDC: no clipping
    # a region of one scan, (1400,600)-(1800,900), selected as the clipping region
    w.r(0x06FF, 0, 6, 0, 0, 0, 1, 0, 1400, 600, 1800, 900, 2, 600, 900, 1400, 1800, 2)
    w.r(0x012C, 2)
    w.pincel(0, cor(0, 0, 255)); w.seleciona(3); w.retangulo(0, 0, 2000, 1000)
    w.r(0x012C, 0xFFF)                                                      # not a region: no clipping
    w.pincel(0, cor(0, 160, 0)); w.seleciona(4); w.retangulo(900, 0, 1100, 100)
    return w.bytes()


def wmf_placeable():
    w = Wmf()
    w.caneta(5, 0, cor(0, 0, 0)); w.seleciona(0)
    w.pincel(0, cor(255, 0, 0)); w.seleciona(1); w.retangulo(0, 0, 500, 500)
    return w.bytes(caixa=(0, 0, 1000, 500), polegada=1000)


# ---------------------------------------------------------------- RTF

def rtf():
    def le(nome):
        return open(os.path.join(AQUI, nome), 'rb').read()

    def hexa(b):
        h = b.hex()
        return '\n'.join(h[i:i + 128] for i in range(0, len(h), 128))

    info, bits = dib(2, 2, [[(0, 0, 255), (0, 160, 0)], [(255, 0, 0), (255, 255, 255)]])
    ddb = struct.pack('<12B', 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255) + struct.pack('<12B', *([0, 160, 0] * 4))
    partes = [
        r'{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}',
        r'\pard EMF:{\pict\emfblip\picw9853\pich7208\picwgoal3000\pichgoal2250 ' + hexa(le('libreoffice-formas.emf')) + '}\\par',
        r'\pard WMF:{\pict\wmetafile8\picw9853\pich7208\picwgoal3000\pichgoal2250 ' + hexa(le('libreoffice-formas.wmf')) + '}\\par',
        r'\pard Dois:{\*\shppict{\pict\emfblip\picwgoal3600\pichgoal1500 ' + hexa(le('emf-formas.emf')) + '}}'
        r'{\nonshppict{\pict\wmetafile8\picwgoal3600\pichgoal1500 ' + hexa(le('wmf-formas.wmf')) + '}}\\par',
        r'\pard DIB:{\pict\dibitmap0\picw2\pich2\picwgoal600\pichgoal600 ' + hexa(info + bits) + '}\\par',
        r'\pard DDB:{\pict\wbitmap0\picw4\pich2\wbmbitspixel24\wbmplanes1\wbmwidthbytes12\picwgoal600\pichgoal300 ' + hexa(ddb) + '}\\par',
        r'\pard Ruim:{\pict\emfblip\picwgoal900\pichgoal450 0123456789abcdef}\par',
        r'\pard Escala:{\pict\wmetafile8\picscalex50\picscaley200\picwgoal3600\pichgoal1500 ' + hexa(le('wmf-formas.wmf')) + '}\\par',
        r'\pard Sem goal:{\pict\wmetafile8\picw2540\pich1270 ' + hexa(le('wmf-placeable.wmf')) + '}\\par',
        '}',
    ]
    return '\n'.join(partes).encode('latin-1')


def main():
    for nome, gera in [('emf-formas.emf', emf_formas), ('emf-mapa.emf', emf_mapa), ('emf-recorte.emf', emf_recorte),
                       ('emf-texto.emf', emf_texto), ('emf-bitmaps.emf', emf_bitmaps), ('emf-dual.emf', emf_dual),
                       ('emf-caminho.emf', emf_caminho), ('emf-ruim.emf', emf_ruim), ('wmf-formas.wmf', wmf_formas),
                       ('wmf-bitmaps.wmf', wmf_bitmaps), ('wmf-recorte.wmf', wmf_recorte),
                       ('wmf-placeable.wmf', wmf_placeable)]:
        with open(os.path.join(AQUI, nome), 'wb') as f:
            f.write(gera())
    with open(os.path.join(AQUI, 'metarquivos.rtf'), 'wb') as f:
        f.write(rtf())


if __name__ == '__main__':
    main()
