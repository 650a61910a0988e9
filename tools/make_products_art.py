#!/usr/bin/env python3
"""Draws the product section's artwork: the dosage tables Table1..Table7 (cell texts read from
docs/products.md), the row icons, the pictures Product1..Product7, the DosageGuide skin and
ButtonProductsStatement. Run it after a dosage change: python3 tools/make_products_art.py"""
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'products-art')
HEAD = '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'

def write(name, w, h, body):
    with open(os.path.join(OUT, name + '.svg'), 'w', encoding='utf-8') as f:
        f.write(HEAD.format(w=w, h=h) + body + '</svg>\n')

def rpath(x, y, w, h, tl=0, tr=0, br=0, bl=0):
    return (f'M{x+tl},{y} H{x+w-tr} ' + (f'A{tr},{tr} 0 0 1 {x+w},{y+tr} ' if tr else '') +
            f'V{y+h-br} ' + (f'A{br},{br} 0 0 1 {x+w-br},{y+h} ' if br else '') +
            f'H{x+bl} ' + (f'A{bl},{bl} 0 0 1 {x},{y+h-bl} ' if bl else '') +
            f'V{y+tl} ' + (f'A{tl},{tl} 0 0 1 {x+tl},{y} ' if tl else '') + 'Z')

# ---------------------------------------------------------------- tables
HEADER = ['Gewicht (Alter)', 'Einzeldosis', 'Wie oft am Tag?', 'Höchstens pro Tag']
DOC = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'docs', 'products.md')

def read_tables(path=DOC):
    """The body rows of every "### Product N:" table of docs/products.md, as cell tuples."""
    tables, product = {}, 0
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('### Product '):
                product = int(line[len('### Product '):].split(':')[0])
            elif line.startswith('## '):
                product = 0
            elif product and line.startswith('| ') and not line.startswith('| Gewicht') and not line.startswith('|---'):
                cells = tuple(c.strip() for c in line.strip().strip('|').split('|'))
                if len(cells) != 4:
                    raise SystemExit(f'products.md, product {product}: a row needs four cells: {line}')
                tables.setdefault(product, []).append(cells)
    if sorted(tables) != list(range(1, 8)):
        raise SystemExit(f'products.md: tables for products {sorted(tables)}, expected 1..7')
    return tables

TABLES = read_tables()
INTERVAL = 'Abstand zwischen zwei Gaben: mindestens 6 Stunden.'
HEADER_LINES = [['Gewicht', '(Alter)'], ['Einzeldosis'], ['Wie oft', 'am Tag?'], ['Höchstens', 'pro Tag']]

def cell_lines(text):
    if text.startswith('bis zu '):
        return ['bis zu', text[len('bis zu '):]]
    at = text.find(' (')
    return [text] if at < 0 else [text[:at], text[at + 1:]]

def table(n):
    rows = TABLES[n]
    W, COLS = 566, [164, 144, 106, 152]
    HH, RH, R = 64, 66, 16
    th = HH + RH * len(rows)
    H = th + 52
    xs = [0]
    for c in COLS: xs.append(xs[-1] + c)
    b = ['  <defs>\n    <linearGradient id="head" x1="0" y1="0" x2="0" y2="64" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#F5474E"/>\n      <stop offset="1" stop-color="#D4151D"/>\n'
         '    </linearGradient>\n  </defs>\n']
    b.append(f'  <rect x="1" y="4" width="{W-2}" height="{th-2}" rx="{R}" fill="#002072" fill-opacity="0.10"/>\n')
    b.append(f'  <rect x="1" y="1" width="{W-2}" height="{th-2}" rx="{R}" fill="#FFFFFF"/>\n')
    for i in range(len(rows)):
        y = HH + i * RH
        if i % 2 == 1:
            last = i == len(rows) - 1
            b.append(f'  <path d="{rpath(1, y, W-2, RH-1, 0, 0, R if last else 0, R if last else 0)}" fill="#FFF3E0"/>\n')
        if i > 0:
            b.append(f'  <line x1="1" y1="{y}" x2="{W-1}" y2="{y}" stroke="#EAD9C0" stroke-width="1.5"/>\n')
    b.append(f'  <path d="{rpath(1, 1, W-2, HH-1, R, R, 0, 0)}" fill="url(#head)"/>\n')
    b.append(f'  <path d="{rpath(4, 3, W-8, 22, R-3, R-3, 0, 0)}" fill="#FFFFFF" fill-opacity="0.14"/>\n')
    for x in xs[1:-1]:
        b.append(f'  <line x1="{x}" y1="{HH}" x2="{x}" y2="{th-1}" stroke="#EAD9C0" stroke-width="1.5"/>\n')
        b.append(f'  <line x1="{x}" y1="10" x2="{x}" y2="{HH-10}" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="1.5"/>\n')
    b.append(f'  <rect x="1" y="1" width="{W-2}" height="{th-2}" rx="{R}" fill="none" stroke="#E3CCAA" stroke-width="2"/>\n')
    # header texts
    for c, lines in enumerate(HEADER_LINES):
        cx = (xs[c] + xs[c + 1]) / 2
        ys = [39] if len(lines) == 1 else [28, 50]
        for t, y in zip(lines, ys):
            b.append(f'  <text x="{cx}" y="{y}" text-anchor="middle" font-family="Open Sans" font-weight="bold" '
                     f'font-size="17" fill="#FFFFFF">{t}</text>\n')
    for i, row in enumerate(rows):
        top = HH + i * RH
        for c, cell in enumerate(row):
            cx = (xs[c] + xs[c + 1]) / 2
            lines = cell_lines(cell)
            ys = [top + 40] if len(lines) == 1 else [top + 29, top + 51]
            for k, (t, y) in enumerate(zip(lines, ys)):
                bold = ' font-weight="bold"' if k == 0 else ''
                colour = '#002072' if k == 0 else '#4A5A85'
                b.append(f'  <text x="{cx}" y="{y}" text-anchor="middle" font-family="Open Sans"{bold} '
                         f'font-size="18" fill="{colour}">{t}</text>\n')
    # the interval line, with a small clock
    cy = th + 28
    b.append(f'  <circle cx="16" cy="{cy}" r="11" fill="#ED1C24"/>\n')
    b.append(f'  <polyline points="16,{cy-6} 16,{cy} 21,{cy+3}" fill="none" stroke="#FFFFFF" stroke-width="2.5" '
             'stroke-linecap="round" stroke-linejoin="round"/>\n')
    b.append(f'  <text x="36" y="{cy+6}" font-family="Open Sans" font-weight="bold" font-size="18" fill="#002072">'
             f'{INTERVAL}</text>\n')
    write(f'Table{n}', W, H, ''.join(b))

# ---------------------------------------------------------------- row icons (70 x 70, white line art)
ICON = '  <g fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round">\n{}  </g>\n'
BODY = 'fill="#FFFFFF" fill-opacity="0.18"'
def supp(cx, cy, L, r, rot):
    # a suppository: rounded tip on the right, flat end on the left
    x0 = cx - L / 2
    return (f'    <path transform="rotate({rot} {cx} {cy})" d="M{x0},{cy-r} H{cx+L/2-2*r} '
            f'C{cx+L/2-r*0.6},{cy-r} {cx+L/2},{cy-r*0.45} {cx+L/2},{cy} '
            f'C{cx+L/2},{cy+r*0.45} {cx+L/2-r*0.6},{cy+r} {cx+L/2-2*r},{cy+r} H{x0} Z" {BODY}/>\n')
def bottle(x, y, w, h):
    neck = w * 0.36
    nx = x + (w - neck) / 2
    return (f'    <rect x="{nx}" y="{y}" width="{neck}" height="9" rx="2.5" fill="#FFFFFF" stroke="none"/>\n'
            f'    <path d="M{nx},{y+11} V{y+16} C{x},{y+19} {x},{y+22} {x},{y+28} V{y+h-5} '
            f'C{x},{y+h-2} {x+2},{y+h} {x+5},{y+h} H{x+w-5} C{x+w-2},{y+h} {x+w},{y+h-2} {x+w},{y+h-5} V{y+28} '
            f'C{x+w},{y+22} {x+w},{y+19} {nx+neck},{y+16} V{y+11}" {BODY}/>\n')
def heart(cx, cy, s):
    return (f'    <path d="M{cx},{cy+s*0.9} C{cx-s*1.6},{cy-s*0.1} {cx-s*0.9},{cy-s*1.3} {cx},{cy-s*0.45} '
            f'C{cx+s*0.9},{cy-s*1.3} {cx+s*1.6},{cy-s*0.1} {cx},{cy+s*0.9} Z" fill="#FFFFFF" stroke="none"/>\n')
def syringe(x, y, L, rot):
    return (f'    <g transform="rotate({rot} {x} {y})">\n'
            f'      <rect x="{x-5}" y="{y}" width="10" height="{L}" rx="2.5" {BODY}/>\n'
            f'      <line x1="{x}" y1="{y+L}" x2="{x}" y2="{y+L+6}"/>\n'
            f'      <line x1="{x-7}" y1="{y-1}" x2="{x+7}" y2="{y-1}"/>\n'
            f'      <line x1="{x}" y1="{y-1}" x2="{x}" y2="{y-7}"/>\n    </g>\n')
def supp_v(cx, top, L, r):
    # an upright suppository: rounded tip on top, flat end below
    bot = top + L
    return (f'    <path d="M{cx-r},{bot} V{top+2.8*r} C{cx-r},{top+1.2*r} {cx-r*0.35},{top} {cx},{top} '
            f'C{cx+r*0.35},{top} {cx+r},{top+1.2*r} {cx+r},{top+2.8*r} V{bot} Z" {BODY}/>\n')
ICONS = {
    'ProductsIconProduct1': supp_v(35, 12, 42, 10) + '    <line x1="22" y1="60" x2="48" y2="60" stroke-width="3.5"/>\n',
    'ProductsIconProduct4': supp_v(23, 14, 40, 9) + supp_v(47, 14, 40, 9) + '    <line x1="10" y1="60" x2="60" y2="60" stroke-width="3.5"/>\n',
    'ProductsIconProduct2': bottle(20, 9, 30, 52) + heart(35, 42, 7),
    'ProductsIconProduct3': bottle(12, 16, 26, 45) + heart(25, 45, 6) + syringe(52, 16, 30, 20),
    'ProductsIconProduct5': bottle(10, 8, 30, 54) + heart(25, 40, 7) + syringe(54, 12, 38, 15),
    'ProductsIconProduct6': (f'    <circle cx="31" cy="39" r="19" {BODY}/>\n'
                             '    <line x1="19" y1="39" x2="43" y2="39" stroke-width="3"/>\n'
                             '    <path d="M53,8 L55,14 L61,16 L55,18 L53,24 L51,18 L45,16 L51,14 Z" fill="#FFFFFF" stroke-width="2"/>\n'
                             '    <line x1="58" y1="32" x2="62" y2="30" stroke-width="3"/>\n'),
    'ProductsIconProduct7': ('    <g transform="rotate(-35 35 35)">\n'
                             '      <rect x="11" y="24" width="48" height="22" rx="11"/>\n'
                             '      <path d="M35,24 H22 A11,11 0 0 0 22,46 H35 Z" fill="#FFFFFF" stroke="none"/>\n'
                             '      <circle cx="45" cy="31" r="1" fill="#FFFFFF" stroke="none"/>\n    </g>\n'),
    'ProductsIconProducts': ('    <rect x="12" y="24" width="34" height="38" rx="5" ' + BODY + '/>\n'
                             '    <line x1="12" y1="34" x2="46" y2="34"/>\n' + heart(29, 48, 6) +
                             bottle(42, 8, 18, 34).replace('height="9"', 'height="6"')),
    'ProductsIconDosage': ('    <rect x="8" y="12" width="34" height="48" rx="5" ' + BODY + '/>\n'
                           '    <line x1="16" y1="24" x2="34" y2="24" stroke-width="3.5"/>\n'
                           '    <line x1="16" y1="33" x2="34" y2="33" stroke-width="3.5"/>\n'
                           '    <line x1="16" y1="42" x2="28" y2="42" stroke-width="3.5"/>\n'
                           + syringe(55, 20, 34, 12)),
    'ProductsIconButterfly': ('    <path d="M35,30 C30,16 19,10 12,14 C6,18 10,30 22,34 C27,36 32,34 35,32 Z" ' + BODY + '/>\n'
                              '    <path d="M35,30 C40,16 51,10 58,14 C64,18 60,30 48,34 C43,36 38,34 35,32 Z" ' + BODY + '/>\n'
                              '    <path d="M34,36 C26,37 17,42 17,50 C17,58 27,58 31,52 C33,48 34,42 34,38 Z"/>\n'
                              '    <path d="M36,36 C44,37 53,42 53,50 C53,58 43,58 39,52 C37,48 36,42 36,38 Z"/>\n'
                              '    <line x1="35" y1="28" x2="35" y2="54"/>\n'
                              '    <path d="M34,25 C32,18 28,14 25,12" stroke-width="3"/>\n'
                              '    <path d="M36,25 C38,18 42,14 45,12" stroke-width="3"/>\n'),
}

# ---------------------------------------------------------------- product pictures (320 x 200)
PRODUCTS = {
    1: ('Pimo', 'Zäpfchen', '60 mg', '#F27C9A', '#E4557C', '#B83A5E', 'supp'),
    2: ('Lumo', 'Saft', '20 mg/ml', '#F5474E', '#E3161E', '#B3101A', 'juice'),
    3: ('Tavi', 'Saft', '40 mg/ml', '#F5A03E', '#EA7A14', '#BF600B', 'juice'),
    4: ('Rilo', 'Zäpfchen', '125 mg', '#9A7EDB', '#7A59C4', '#5A3C9E', 'supp'),
    5: ('Sunu', 'Saft', '40 mg/ml', '#E35D9B', '#C2185B', '#8E1143', 'juice'),
    6: ('Nubo', 'Schmelztabletten', '200 mg', '#5CA2E8', '#3A84D6', '#2463A8', 'tablet'),
    7: ('Orin', 'Weichkapseln', '400 mg', '#3BBBA1', '#1E9E86', '#137A66', 'capsule'),
}
def picture(n):
    name, form, strength, light, base, edge, kind = PRODUCTS[n]
    b = [f'  <defs>\n    <linearGradient id="band" x1="0" y1="30" x2="0" y2="96" gradientUnits="userSpaceOnUse">\n'
         f'      <stop offset="0" stop-color="{light}"/>\n      <stop offset="1" stop-color="{base}"/>\n    </linearGradient>\n'
         '    <linearGradient id="face" x1="0" y1="20" x2="0" y2="180" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#FFFFFF"/>\n      <stop offset="1" stop-color="#FFF3E2"/>\n    </linearGradient>\n'
         '    <linearGradient id="syrup" x1="0" y1="60" x2="0" y2="185" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#F6B15C"/>\n      <stop offset="0.5" stop-color="#EE9438"/>\n'
         '      <stop offset="1" stop-color="#D97A22"/>\n    </linearGradient>\n'
         '    <linearGradient id="foil" x1="0" y1="0" x2="0" y2="200" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#F2F4F7"/>\n      <stop offset="1" stop-color="#C9CFD8"/>\n    </linearGradient>\n'
         '  </defs>\n']
    # floor shadow
    b.append('  <ellipse cx="160" cy="188" rx="150" ry="10" fill="#002072" fill-opacity="0.10"/>\n')
    # the pack: side, top, face
    bx, by, bw, bh = 18, 24, 176, 160
    b.append(f'  <path d="M{bx+bw},{by} L{bx+bw+22},{by-14} V{by+bh-14} L{bx+bw},{by+bh} Z" fill="{edge}"/>\n')
    b.append(f'  <path d="M{bx},{by} L{bx+22},{by-14} H{bx+bw+22} L{bx+bw},{by} Z" fill="#EBDCC6"/>\n')
    b.append(f'  <rect x="{bx}" y="{by}" width="{bw}" height="{bh}" fill="url(#face)"/>\n')
    b.append(f'  <rect x="{bx}" y="{by+10}" width="{bw}" height="64" fill="url(#band)"/>\n')
    b.append(f'  <rect x="{bx}" y="{by+10}" width="{bw}" height="18" fill="#FFFFFF" fill-opacity="0.16"/>\n')
    b.append(f'  <text x="{bx+14}" y="{by+36}" font-family="TeX Gyre Heros" font-weight="bold" font-size="19" '
             f'letter-spacing="2" fill="#FFFFFF">CALMORA</text>\n')
    b.append(f'  <text x="{bx+15}" y="{by+66}" font-family="Leckerli One" font-size="28" fill="{edge}">{name}</text>\n')
    b.append(f'  <text x="{bx+14}" y="{by+65}" font-family="Leckerli One" font-size="28" fill="#FFFFFF">{name}</text>\n')
    fsize = 15 if len(form) > 12 else 17
    b.append(f'  <text x="{bx+14}" y="{by+98}" font-family="Open Sans" font-weight="bold" font-size="{fsize}" '
             f'fill="#002072">{form}</text>\n')
    b.append(f'  <text x="{bx+14}" y="{by+119}" font-family="Open Sans" font-size="15" fill="#002072">Ibuprofen {strength}</text>\n')
    b.append(f'  <text x="{bx+14}" y="{by+146}" font-family="TeX Gyre Heros" font-size="12" fill="#4A5A85">'
             'bei Fieber und Schmerzen</text>\n')
    # heart badge on the band
    b.append(f'  <circle cx="{bx+bw-26}" cy="{by+42}" r="17" fill="#FFFFFF" fill-opacity="0.9"/>\n')
    hx, hy = bx + bw - 26, by + 42
    b.append(f'  <path d="M{hx},{hy+9} C{hx-15},{hy} {hx-9},{hy-12} {hx},{hy-4} C{hx+9},{hy-12} {hx+15},{hy} {hx},{hy+9} Z" fill="{base}"/>\n')
    # the item beside the pack
    if kind == 'juice':
        x, y, w, h = 212, 58, 64, 126
        b.append(f'  <rect x="{x+18}" y="{y-22}" width="30" height="26" rx="5" fill="#FFFFFF" stroke="#D8C7AE" stroke-width="1.5"/>\n')
        b.append(f'  <line x1="{x+24}" y1="{y-16}" x2="{x+24}" y2="{y}" stroke="#E3D3BB" stroke-width="2"/>\n')
        b.append(f'  <line x1="{x+33}" y1="{y-16}" x2="{x+33}" y2="{y}" stroke="#E3D3BB" stroke-width="2"/>\n')
        b.append(f'  <line x1="{x+42}" y1="{y-16}" x2="{x+42}" y2="{y}" stroke="#E3D3BB" stroke-width="2"/>\n')
        b.append(f'  <path d="M{x+14},{y+4} H{x+52} C{x+64},{y+10} {x+w},{y+18} {x+w},{y+30} V{y+h-8} '
                 f'C{x+w},{y+h-3} {x+w-3},{y+h} {x+w-8},{y+h} H{x+8} C{x+3},{y+h} {x},{y+h-3} {x},{y+h-8} V{y+30} '
                 f'C{x},{y+18} {x+2},{y+10} {x+14},{y+4} Z" fill="url(#syrup)"/>\n')
        b.append(f'  <path d="M{x+8},{y+30} C{x+8},{y+22} {x+12},{y+16} {x+20},{y+12}" fill="none" stroke="#FFFFFF" '
                 'stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>\n')
        b.append(f'  <rect x="{x+6}" y="{y+48}" width="{w-12}" height="52" rx="6" fill="#FFFFFF"/>\n')
        b.append(f'  <rect x="{x+6}" y="{y+48}" width="{w-12}" height="14" rx="6" fill="{base}"/>\n')
        b.append(f'  <rect x="{x+6}" y="{y+55}" width="{w-12}" height="7" fill="{base}"/>\n')
        b.append(f'  <text x="{x+w/2}" y="{y+84}" text-anchor="middle" font-family="Leckerli One" font-size="17" fill="{base}">{name}</text>\n')
        # the syringe lying in front
        b.append('  <g transform="rotate(90 300 128)">\n'
                 '    <rect x="254" y="121" width="78" height="14" rx="4" fill="#FFFFFF" fill-opacity="0.95" stroke="#9DB3CC" stroke-width="1.5"/>\n'
                 '    <rect x="296" y="123" width="34" height="10" rx="3" fill="#EE9438" fill-opacity="0.7"/>\n'
                 '    <rect x="332" y="124" width="10" height="8" rx="2" fill="#9DB3CC"/>\n'
                 '    <rect x="240" y="125" width="14" height="6" rx="2" fill="#FFFFFF" stroke="#9DB3CC" stroke-width="1.5"/>\n'
                 '    <line x1="238" y1="121" x2="238" y2="135" stroke="#9DB3CC" stroke-width="3" stroke-linecap="round"/>\n'
                 '    <line x1="270" y1="121" x2="270" y2="126" stroke="#6F86A3" stroke-width="1.2"/>\n'
                 '    <line x1="284" y1="121" x2="284" y2="126" stroke="#6F86A3" stroke-width="1.2"/>\n'
                 '    <line x1="298" y1="121" x2="298" y2="126" stroke="#6F86A3" stroke-width="1.2"/>\n'
                 '    <line x1="312" y1="121" x2="312" y2="126" stroke="#6F86A3" stroke-width="1.2"/>\n'
                 '  </g>\n')
    elif kind == 'supp':
        big = n == 4
        L, r = (62, 13) if big else (52, 11)
        b.append('  <rect x="216" y="82" width="92" height="104" rx="10" fill="url(#foil)" stroke="#B6BECA" stroke-width="1.5"/>\n')
        b.append('  <line x1="262" y1="86" x2="262" y2="182" stroke="#B6BECA" stroke-width="1.5" stroke-dasharray="4 4"/>\n')
        for cx in (239, 285):
            cy = 130
            b.append(f'  <path d="M{cx-r},{cy+L/2} V{cy-L/2+2*r} C{cx-r},{cy-L/2+r*0.6} {cx-r*0.45},{cy-L/2} {cx},{cy-L/2} '
                     f'C{cx+r*0.45},{cy-L/2} {cx+r},{cy-L/2+r*0.6} {cx+r},{cy-L/2+2*r} V{cy+L/2} Z" fill="#FFF6DF" '
                     'stroke="#E3CFA8" stroke-width="1.5"/>\n')
            b.append(f'  <path d="M{cx-r*0.45},{cy+L/2-6} V{cy-L/2+2*r}" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>\n')
        # one suppository out of the foil
        cx, cy = 262, 44
        b.append(f'  <g transform="rotate(70 {cx} {cy})"><path d="M{cx-r},{cy+L/2} V{cy-L/2+2*r} C{cx-r},{cy-L/2+r*0.6} '
                 f'{cx-r*0.45},{cy-L/2} {cx},{cy-L/2} C{cx+r*0.45},{cy-L/2} {cx+r},{cy-L/2+r*0.6} {cx+r},{cy-L/2+2*r} '
                 f'V{cy+L/2} Z" fill="#FFF6DF" stroke="#E3CFA8" stroke-width="1.5"/></g>\n')
    elif kind == 'tablet':
        b.append('  <rect x="214" y="70" width="98" height="116" rx="10" fill="url(#foil)" stroke="#B6BECA" stroke-width="1.5"/>\n')
        for cx in (240, 286):
            for cy in (98, 128, 158):
                b.append(f'  <circle cx="{cx}" cy="{cy}" r="12" fill="#FFFFFF" stroke="#C9CFD8" stroke-width="2"/>\n')
                b.append(f'  <circle cx="{cx}" cy="{cy}" r="8" fill="#FFF6C8"/>\n')
        b.append('  <circle cx="262" cy="40" r="17" fill="#FFFDF2" stroke="#E9DFA8" stroke-width="1.5"/>\n')
        b.append('  <line x1="251" y1="40" x2="273" y2="40" stroke="#E9DFA8" stroke-width="2" stroke-linecap="round"/>\n')
        b.append('  <path d="M292,18 L294.5,25 L301,27.5 L294.5,30 L292,37 L289.5,30 L283,27.5 L289.5,25 Z" fill="#FFE14F" stroke="#F09426" stroke-width="1.2"/>\n')
    else:
        b.append('  <rect x="214" y="70" width="98" height="116" rx="10" fill="url(#foil)" stroke="#B6BECA" stroke-width="1.5"/>\n')
        for cy in (94, 126, 158):
            for cx in (240, 286):
                b.append(f'  <rect x="{cx-17}" y="{cy-10}" width="34" height="20" rx="10" fill="#F09426" stroke="#D06E12" stroke-width="1.5"/>\n')
                b.append(f'  <rect x="{cx-11}" y="{cy-6}" width="14" height="4" rx="2" fill="#FFFFFF" fill-opacity="0.6"/>\n')
        b.append('  <g transform="rotate(-25 262 40)"><rect x="238" y="28" width="48" height="26" rx="13" fill="#F09426" stroke="#D06E12" stroke-width="1.5"/>'
                 '<rect x="246" y="33" width="22" height="5" rx="2.5" fill="#FFFFFF" fill-opacity="0.6"/></g>\n')
    write(f'Product{n}', 320, 200, ''.join(b))

# ---------------------------------------------------------------- panel skin
def panel():
    b = ['  <defs>\n    <linearGradient id="band" x1="0" y1="58" x2="0" y2="186" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#F5474E"/>\n      <stop offset="1" stop-color="#D4151D"/>\n    </linearGradient>\n'
         '    <linearGradient id="card" x1="0" y1="0" x2="0" y2="700" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#FFFFFF"/>\n      <stop offset="1" stop-color="#FFF7EB"/>\n    </linearGradient>\n'
         '  </defs>\n']
    b.append('  <rect id="bg" x="1" y="1" width="598" height="698" rx="23" fill="url(#card)" stroke="#E6D6BE" stroke-width="2"/>\n')
    b.append('  <text x="24" y="40" font-family="Open Sans" font-weight="bold" font-size="22" fill="#002072">'
             'Produkt auswählen:</text>\n')
    b.append('  <rect x="12" y="64" width="576" height="124" rx="22" fill="#B3101A"/>\n')
    b.append('  <rect x="12" y="58" width="576" height="124" rx="22" fill="url(#band)"/>\n')
    b.append('  <path d="M34,61 H566 A19,19 0 0 1 585,80 V98 C470,108 130,108 15,98 V80 A19,19 0 0 1 34,61 Z" '
             'fill="#FFFFFF" fill-opacity="0.16"/>\n')
    b.append('  <rect x="13.25" y="59.25" width="573.5" height="121.5" rx="20.75" fill="none" stroke="#FFFFFF" '
             'stroke-opacity="0.35" stroke-width="2.5"/>\n')
    b.append('  <rect x="24" y="204" width="552" height="212" rx="22" fill="#FFF1DC" fill-opacity="0.7"/>\n')
    b.append('  <g id="arrow">\n    <circle cx="544" cy="120" r="26" fill="#FFFFFF" fill-opacity="0.22"/>\n'
             '    <polyline points="532,114 544,127 556,114" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'stroke-linecap="round" stroke-linejoin="round"/>\n  </g>\n')
    b.append('  <rect id="btnProduct" x="12" y="58" width="576" height="124" rx="22" fill="#FFFFFF" fill-opacity="0"/>\n')
    write('DosageGuide', 600, 700, ''.join(b))

def statement_button():
    b = ['  <defs>\n    <linearGradient id="card" x1="0" y1="4" x2="0" y2="70" gradientUnits="userSpaceOnUse">\n'
         '      <stop offset="0" stop-color="#FFFFFF"/>\n      <stop offset="1" stop-color="#FFF6E8"/>\n    </linearGradient>\n  </defs>\n',
         '  <rect x="6" y="14" width="588" height="64" rx="22" fill="#002072" fill-opacity="0.12"/>\n',
         '  <rect x="6" y="10" width="588" height="64" rx="22" fill="#E6D6BE"/>\n',
         '  <rect x="6" y="4" width="588" height="64" rx="22" fill="url(#card)"/>\n',
         '  <circle cx="44" cy="36" r="22" fill="#ED1C24"/>\n',
         '  <path d="M35,24 L48,24 L55,31 L55,47 C55,48.5 54,49.5 52.5,49.5 L35,49.5 C33.5,49.5 32.5,48.5 32.5,47 L32.5,26.5 '
         'C32.5,25 33.5,24 35,24 Z" fill="#FFFFFF"/>\n',
         '  <path d="M48,24 L48,31 L55,31 Z" fill="#F9B9BC"/>\n',
         '  <g stroke="#ED1C24" stroke-width="2" stroke-linecap="round">\n'
         '    <line x1="37" y1="35" x2="50" y2="35"/>\n    <line x1="37" y1="40" x2="50" y2="40"/>\n'
         '    <line x1="37" y1="45" x2="45" y2="45"/>\n  </g>\n',
         '  <text x="80" y="45" font-family="Open Sans" font-weight="bold" font-size="24" fill="#002072">Pflichtangaben</text>\n',
         '  <polyline points="562,27 571,36 562,45" fill="none" stroke="#ED1C24" stroke-width="4" '
         'stroke-linecap="round" stroke-linejoin="round"/>\n']
    write('ButtonProductsStatement', 600, 80, ''.join(b))

os.makedirs(OUT, exist_ok=True)
for n in TABLES: table(n)
for name, body in ICONS.items(): write(name, 70, 70, ICON.format(body))
for n in PRODUCTS: picture(n)
panel()
statement_button()
