#!/usr/bin/env python3
"""Measures Orbisk's results against PyEphem and Astronomy Engine.

    measure.py PROBE [--quick] [--astronomy ASTRONOMY_JS] [--write DOC | --check DOC]

PROBE is the orbisk_probe program. The full sample writes the tables of
DOC between its "accuracy:begin" and "accuracy:end" marks (--write) or
prints them; --quick measures every tenth case of the same sample and,
with --check, fails (status 1) when a figure is worse than the one DOC
publishes by more than 10 %. Status 77 when PyEphem is missing.
"""
import math
import os
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("PyEphem (python3-ephem) is not installed: nothing measured")
    sys.exit(77)

ERAS = [(1000, 1600), (1600, 1800), (1800, 2100), (2100, 3001)]
ERA_NAMES = ["1000-1600", "1600-1800", "1800-2100", "2100-3000"]
DUBLIN = 2415020.0  # PyEphem counts days from 1899 December 31.5
SITES = [  # name, latitude, longitude (east +), zone
    ("Mumbai 19N", 19.0, 72.8, 5.5),
    ("Denver 40N", 40.0, -105.0, -7.0),
    ("Greenwich 51.5N", 51.4779, 0.0, 0.0),
    ("Oslo 60N", 60.0, 10.75, 1.0),
    ("Reykjavik 64N", 64.1333, -21.9333, 0.0),
    ("Sydney 34S", -33.8667, 151.2, 10.0),
]
PLANETS = [(3, ephem.Mercury), (4, ephem.Venus), (5, ephem.Mars), (6, ephem.Jupiter),
           (7, ephem.Saturn), (8, ephem.Uranus), (9, ephem.Neptune), (10, ephem.Pluto)]
# The program's magnitude at unit distances and full phase.
MAGNITUDE_BASE = {3: -0.42, 4: -4.4, 5: -1.52, 6: -9.4, 7: -8.88}
APSIS_PLANETS = [2, 3, 4, 5, 6, 7]
# Days: a quarter of the period, the window for matching an apsis.
APSIS_WINDOW = {2: 91.0, 3: 22.0, 4: 56.0, 5: 172.0, 6: 1083.0, 7: 2690.0}
PLANET_NAMES = {2: "Earth", 3: "Mercury", 4: "Venus", 5: "Mars", 6: "Jupiter", 7: "Saturn", 8: "Uranus",
                9: "Neptune", 10: "Pluto"}


def jd_of_year(year):
    return float(ephem.Date("%d/1/1" % year)) + DUBLIN


def year_of(jd):
    return ephem.Date(jd - DUBLIN).tuple()[0]


def era_of(year):
    for k, (a, b) in enumerate(ERAS):
        if a <= year < b:
            return k
    return None



class Probe:
    def __init__(self, path):
        self.path = path
        self.requests = []

    def ask(self, line):
        self.requests.append(line)
        return len(self.requests) - 1

    def run(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        done = subprocess.run([self.path], input="\n".join(self.requests) + "\n",
                              capture_output=True, text=True, env=env, check=True)
        self.answers = [line.split()[1:] for line in done.stdout.splitlines()]
        assert len(self.answers) == len(self.requests), "probe answered %d of %d" % (
            len(self.answers), len(self.requests))


class Reference:
    """Requests to Astronomy Engine (events.js), answered in one run."""

    def __init__(self, astronomy):
        self.astronomy = astronomy
        self.requests = []

    def ask(self, line):
        self.requests.append(line)
        return len(self.requests) - 1

    def run(self):
        here = os.path.dirname(os.path.abspath(__file__))
        done = subprocess.run(["node", os.path.join(here, "events.js"), self.astronomy],
                              input="\n".join(self.requests) + "\n", capture_output=True,
                              text=True, check=True)
        self.answers = [line.split() for line in done.stdout.splitlines()]
        assert len(self.answers) == len(self.requests), "events.js answered %d of %d" % (
            len(self.answers), len(self.requests))


def hours(days):
    return days * 24.0


def jupiter_pole_angle(ra, dec, jd):
    """Position angle (radians, from north through east) of Jupiter's north
    pole (IAU, J2000) at the astrometric place ra, dec (radians)."""
    t = (jd - 2451545.0) / 36525.0
    a0 = math.radians(268.056595 - 0.006499 * t)
    d0 = math.radians(64.495303 + 0.002413 * t)
    return math.atan2(math.cos(d0) * math.sin(a0 - ra),
                      math.sin(d0) * math.cos(dec) - math.cos(d0) * math.sin(dec) *
                      math.cos(a0 - ra))


class Table:
    """Errors of one quantity, by era."""

    def __init__(self, name, unit, counts_only=False):
        self.name, self.unit, self.counts_only = name, unit, counts_only
        self.errors = [[] for _ in ERAS]
        self.without_dt = [[] for _ in ERAS]
        self.cases = [0] * len(ERAS)
        self.matched = [0] * len(ERAS)

    def add(self, year, error, dt_part=None):
        k = era_of(year)
        if k is None:
            return
        self.cases[k] += 1
        if error is None:
            return
        self.matched[k] += 1
        self.errors[k].append(abs(error))
        if dt_part is not None:
            self.without_dt[k].append(abs(error + dt_part))

    def miss(self, year):
        self.add(year, None)

    def rows(self):
        out = []
        for k, name in enumerate(ERA_NAMES):
            e = self.errors[k]
            if not self.cases[k]:
                continue
            share = 100.0 * self.matched[k] / self.cases[k]
            mx = "%.2f" % max(e) if e and not self.counts_only else "-"
            rms = "%.2f" % math.sqrt(sum(x * x for x in e) / len(e)) if (
                e and not self.counts_only) else "-"
            w = self.without_dt[k]
            wmax = "%.2f" % max(w) if w else "-"
            out.append("| %s | %s | %d | %.1f %% | %s | %s | %s | %s |" % (
                self.name, name, self.cases[k], share, mx, rms, wmax, self.unit))
        return out


def minutes(days):
    return days * 1440.0


def separation(ra1, dec1, ra2, dec2):
    """Degrees between two places given in degrees."""
    r = math.radians
    c = (math.sin(r(dec1)) * math.sin(r(dec2)) +
         math.cos(r(dec1)) * math.cos(r(dec2)) * math.cos(r(ra1 - ra2)))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def dt_difference_minutes(jd, program_dt_seconds):
    """Program delta T minus PyEphem's, minutes, at jd."""
    return (program_dt_seconds - ephem.delta_t(ephem.Date(jd - DUBLIN))) / 60.0



def eclipse_kind_tables(A, eclipse_ids, refs, dt):
    """Lunar eclipses found by kind, the kinds and the lunar contacts."""
    ours = []  # (l|s, type, maximum, partial semi-duration, total semi-duration)
    for y, i in eclipse_ids.items():
        for item in A[i]:
            f = item.split(":")
            ours.append((f[0], f[1], float(f[2])) + (
                (float(f[3]), float(f[4])) if f[0] == "l" else (0.0, 0.0)))
    tables = []
    found = {k: Table("Lunar eclipses found, %s (maximum)" % k, "min")
             for k in ("total", "partial", "penumbral")}
    lunar_kind = Table("Lunar eclipses, kind as the reference's", "", counts_only=True)
    partial_sd = Table("Lunar eclipses, partial phase semi-duration", "min")
    total_sd = Table("Lunar eclipses, total phase semi-duration", "min")
    solar_kind = Table("Solar eclipses, kind as the reference's", "", counts_only=True)
    for kind, name, jd, sd in refs:
        y = year_of(jd)
        near = [e for e in ours if e[0] == kind and abs(e[2] - jd) < 0.5]
        if kind == "s":
            if near:
                # Astronomy Engine names a hybrid eclipse by its kind at the
                # greatest eclipse: total or annular.
                same = near[0][1] == name or (near[0][1] == "annular-total" and
                                              name in ("total", "annular"))
                solar_kind.add(y, 0.0 if same else None)
            continue
        if not near:
            found[name].miss(y)
            continue
        e = near[0]
        found[name].add(y, minutes(e[2] - jd), dt_difference_minutes(jd, dt[y]))
        lunar_kind.add(y, 0.0 if e[1] == name else None)
        if sd[1] > 0.0:
            partial_sd.add(y, e[3] - sd[1])
        if sd[2] > 0.0 and e[4] > 0.0:
            total_sd.add(y, e[4] - sd[2])
    tables += [found[k] for k in ("total", "partial", "penumbral")]
    tables += [lunar_kind, partial_sd, total_sd, solar_kind]
    return tables


def events_of(items, kinds):
    """(kind, JD) of the "kind:JD..." items whose kind is in `kinds`."""
    out = []
    for item in items:
        f = item.split(":")
        if f[0] in kinds:
            out.append((f[0], float(f[1])) + tuple(float(v) for v in f[2:]))
    return out


def match(table, theirs, ours, window, unit, dt=None):
    """Each reference event (kind, JD, ...) against the program's nearest one
    of the same kind within `window` days; returns the pairs matched."""
    pairs = []
    for event in theirs:
        y = year_of(event[1])
        near = [e for e in ours if e[0] == event[0] and abs(e[1] - event[1]) < window]
        if not near:
            table.miss(y)
            continue
        mine = min(near, key=lambda e: abs(e[1] - event[1]))
        dt_part = dt_difference_minutes(event[1], dt[y]) / 60.0 if dt else None
        table.add(y, unit(mine[1] - event[1]), dt_part)
        pairs.append((mine, event))
    return pairs


def apsis_tables(A, moon_ids, planet_id, ref, ref_moon, ref_planet, dt, stride):
    """The Moon's apogees and perigees, the planets' perihelia and aphelia."""
    if not ref:
        return []
    tables = []
    ours = [e for y, i in moon_ids.items() for e in events_of(A[i], "ap")]
    distance = Table("Moon's apsides, distance", "km")
    for kind, label in (("a", "Moon's apogees"), ("p", "Moon's perigees")):
        t = Table(label, "h")
        theirs = [e for y, i in ref_moon.items() for e in events_of(ref.answers[i], kind)]
        for mine, event in match(t, theirs, ours, 3.0, hours, dt):
            distance.add(year_of(event[1]), mine[2] - event[2])
        tables.append(t)
    tables.append(distance)
    program = {}
    for item in A[planet_id]:
        body, kind, jd = item.split(":")
        program.setdefault(int(body), []).append((kind, float(jd)))
    for body in APSIS_PLANETS:
        t = Table("%s, perihelia and aphelia" % PLANET_NAMES[body], "days")
        theirs = events_of(ref.answers[ref_planet[body]], "qQ")[::stride]
        match(t, theirs, program.get(body, []), APSIS_WINDOW[body], lambda d: d)
        tables.append(t)
    return tables


def conj_opp_tables(A, conj_ids, ref, ref_conj, dt):
    """Each planet's conjunctions with the Sun and oppositions."""
    if not ref:
        return []
    tables = []
    program = {}
    for y, i in conj_ids.items():
        for item in A[i]:
            body, kind, jd = item.split(":")
            program.setdefault(int(body), []).append((kind, float(jd)))
    names = {"c": "conjunctions", "o": "oppositions", "i": "inferior conjunctions",
             "s": "superior conjunctions"}
    for body, _ in PLANETS:
        for kind in ("is" if body <= 4 else "co"):
            t = Table("%s, %s" % (PLANET_NAMES[body], names[kind]), "h")
            theirs = [e for (b, y), i in ref_conj.items() if b == body
                      for e in events_of(ref.answers[i], kind)]
            match(t, theirs, program.get(body, []), 10.0, hours, dt)
            tables.append(t)
    return tables


def main():
    args = sys.argv[1:]
    probe = Probe(args[0])
    quick = "--quick" in args
    stride = 10 if quick else 1
    astronomy = args[args.index("--astronomy") + 1] if "--astronomy" in args else None
    tables = []

    # ---- the program's delta T, for the share of each error it explains
    years = list(range(1000, 3001))
    dt_ids = {y: probe.ask("deltat %d" % y) for y in years}

    # ---- equinoxes and solstices, every year (quick: every tenth)
    season_years = years[::stride]
    season_ids = {y: probe.ask("seasons %d" % y) for y in season_years}
    # ---- phases and eclipses, every fifth year (quick: every fiftieth)
    phase_years = years[::5 * stride]
    phase_ids = {y: probe.ask("phases %d" % y) for y in phase_years}
    # ---- positions every 97 days (quick: 970)
    start, stop = jd_of_year(1000) + 0.5, jd_of_year(3000) + 0.5
    moments = [start + 97.0 * k for k in range(int((stop - start) / 97.0))][::stride]
    pos_ids = {}
    for jd in moments:
        pos_ids[("sun", jd)] = probe.ask("sun %.6f" % jd)
        pos_ids[("moon", jd)] = probe.ask("moon %.6f" % jd)
        for body, _ in PLANETS:
            pos_ids[(body, jd)] = probe.ask("planet %d %.6f" % (body, jd))
        pos_ids[("jupiter", jd)] = probe.ask("jupiter %.6f" % jd)
    # ---- rising and setting every 211 days at each site (quick: 2110)
    days = [start + 211.0 * k for k in range(int((stop - start) / 211.0))][::stride]
    rs_ids = {}
    for jd in days:
        y, m, d = ephem.Date(jd - DUBLIN).tuple()[:3]
        for s, (name, lat, lon, zone) in enumerate(SITES):
            for body in (0, 1, 6):
                rs_ids[(s, body, jd)] = probe.ask("riseset %d %f %f %f %d %d %d" % (
                    body, lat, lon, zone, y, m, d))
            for dep in (-18.0, -12.0, -6.0):
                rs_ids[(s, dep, jd)] = probe.ask("cross %f %f %f %f %d %d %d" % (
                    dep, lat, lon, zone, y, m, d))
    # ---- eclipses with their kinds and contacts, the Moon's apsides and
    # the conjunctions and oppositions, every fifth year (quick: fiftieth);
    # the planets' apsides over all the years
    eclipse_ids = {y: probe.ask("eclipses %d" % y) for y in phase_years}
    moon_apsis_ids = {y: probe.ask("moonapsides %d" % y) for y in phase_years}
    planet_apsis_id = probe.ask("planetapsides 1000 3000")
    conj_ids = {y: probe.ask("conjopp %d" % y) for y in phase_years}
    probe.run()
    A = probe.answers
    engine = None
    if astronomy:
        engine = Reference(astronomy)
        ref_moon_apsides = {y: engine.ask("moonapsides %.6f %.6f" % (jd_of_year(y), jd_of_year(y + 1)))
                            for y in phase_years}
        ref_planet_apsides = {b: engine.ask("planetapsides %d %.6f %.6f" % (
            b, jd_of_year(1000), jd_of_year(3001))) for b in APSIS_PLANETS}
        ref_conj = {(b, y): engine.ask("conjopp %d %.6f %.6f" % (b, jd_of_year(y), jd_of_year(y + 1)))
                    for b, _ in PLANETS for y in phase_years}
        ref_mag = {(b, jd): engine.ask("magnitude %d %.6f" % (b, jd))
                   for jd in moments for b, _ in PLANETS if b <= 7}
        ref_jup = {jd: engine.ask("jupiter %.6f" % jd) for jd in moments}
        engine.run()
    dt = {y: float(A[i][0]) for y, i in dt_ids.items()}

    # ---- seasons
    t = Table("Equinoxes and solstices", "min")
    finders = [ephem.next_vernal_equinox, ephem.next_summer_solstice,
               ephem.next_autumnal_equinox, ephem.next_winter_solstice]
    for y, i in season_ids.items():
        for k, f in enumerate(finders):
            ref = float(f(ephem.Date("%d/1/1" % y))) + DUBLIN
            mine = float(A[i][k])
            t.add(y, minutes(mine - ref), dt_difference_minutes(ref, dt[y]))
    tables.append(t)

    # ---- phases
    t = Table("Moon phases", "min")
    finders = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
               ephem.next_last_quarter_moon]
    program_eclipses = []
    for y, i in phase_ids.items():
        for item in A[i]:
            kind, value = item.split(":")
            jd = float(value)
            if kind in ("s", "l"):
                program_eclipses.append((kind, jd))
                continue
            if year_of(jd) != y:
                continue
            f = finders[int(kind[1])]
            ref = float(f(ephem.Date(jd - DUBLIN - 3.0))) + DUBLIN
            err = minutes(jd - ref)
            t.add(y, err if abs(err) < 720 else None, dt_difference_minutes(ref, dt[y]))
    tables.append(t)

    # ---- eclipses against Astronomy Engine
    if astronomy:
        here = os.path.dirname(os.path.abspath(__file__))
        refs = []
        for y in phase_years:
            done = subprocess.run(["node", os.path.join(here, "eclipses.js"), astronomy,
                                   "%.6f" % jd_of_year(y), "%.6f" % jd_of_year(y + 1)],
                                  capture_output=True, text=True, check=True)
            refs += [(w[0], w[1], float(w[2]), [float(v) for v in w[3:]])
                     for w in map(str.split, done.stdout.split("\n")) if w]
        for kind, label in (("l", "Lunar eclipses (maximum)"), ("s", "Solar eclipses (maximum)")):
            t = Table(label, "min")
            ours = [jd for k, jd in program_eclipses if k == kind]
            # Penumbral lunar eclipses are listed too; a reference eclipse is
            # missed when no program eclipse lies within 12 hours.
            theirs = [jd for k, _, jd, _ in refs if k == kind]
            for ref in theirs:
                near = [jd for jd in ours if abs(jd - ref) < 0.5]
                y = year_of(ref)
                if near:
                    t.add(y, minutes(near[0] - ref), dt_difference_minutes(ref, dt[y]))
                else:
                    t.miss(y)
            extra = [jd for jd in ours if not any(abs(jd - r) < 0.5 for r in theirs)]
            t.extra = len(extra)
            tables.append(t)
        tables += eclipse_kind_tables(A, eclipse_ids, refs, dt)
        tables += apsis_tables(A, moon_apsis_ids, planet_apsis_id, engine, ref_moon_apsides,
                               ref_planet_apsides, dt, stride)
        tables += conj_opp_tables(A, conj_ids, engine, ref_conj, dt)

    # ---- positions
    def ref_body(factory, jd):
        b = factory()
        b.compute(ephem.Date(jd - DUBLIN), epoch=ephem.Date(jd - DUBLIN))
        return b

    sun_t = Table("Sun, apparent place", "arcsec")
    moon_t = Table("Moon, apparent place", "arcmin")
    moon_d = Table("Moon, diameter", "arcsec")
    planet_t = {b: Table("%s, apparent place" % PLANET_NAMES[b], "arcmin") for b, _ in PLANETS}
    mag_t = Table("Planets Mercury-Saturn, magnitude", "mag")
    dia_t = Table("Planets, apparent diameter", "arcsec")
    jup_t = Table("Jupiter's satellites, offset", "Jupiter radii")
    jup_frame = Table("Jupiter's satellites, offset, Jupiter's frame (PyEphem)", "Jupiter radii")
    jup_ae = Table("Jupiter's satellites, offset (Astronomy Engine)", "Jupiter radii")
    geometry_t = Table("Planets Mercury-Saturn, magnitude on PyEphem's geometry", "mag")
    mag_ae = {b: Table("%s, magnitude (Astronomy Engine)" % PLANET_NAMES[b], "mag")
              for b, _ in PLANETS if b <= 7}
    for jd in moments:
        y = year_of(jd)
        s = A[pos_ids[("sun", jd)]]
        b = ref_body(ephem.Sun, jd)
        sun_t.add(y, 3600 * separation(float(s[0]), float(s[1]),
                                       math.degrees(b.g_ra), math.degrees(b.g_dec)))
        m = A[pos_ids[("moon", jd)]]
        b = ref_body(ephem.Moon, jd)
        moon_t.add(y, 60 * separation(float(m[0]), float(m[1]),
                                      math.degrees(b.g_ra), math.degrees(b.g_dec)))
        # PyEphem's size is topocentric at the Earth's centre: the geocentric one.
        moon_d.add(y, float(m[3]) - b.size)
        for body, factory in PLANETS:
            p = A[pos_ids[(body, jd)]]
            b = ref_body(factory, jd)
            planet_t[body].add(y, 60 * separation(float(p[0]), float(p[1]),
                                                  math.degrees(b.g_ra), math.degrees(b.g_dec)))
            if body <= 7:
                mag_t.add(y, float(p[3]) - b.mag)
                # The program's own formula on the reference's distances and
                # illuminated fraction: what its geometry costs.
                own = MAGNITUDE_BASE[body] + 5.0 * math.log10(
                    b.sun_distance * b.earth_distance / math.sqrt(max(b.phase / 100.0, 1e-5)))
                geometry_t.add(y, float(p[3]) - own)
                if engine:
                    mag_ae[body].add(y, float(p[3]) - float(engine.answers[ref_mag[(body, jd)]][0]))
            dia_t.add(y, float(p[4]) - b.size)
        j = A[pos_ids[("jupiter", jd)]]
        jupiter = ephem.Jupiter()
        jupiter.compute(ephem.Date(jd - DUBLIN))  # astrometric place, J2000
        angle = jupiter_pole_angle(jupiter.a_ra, jupiter.a_dec, jd)
        for k, factory in enumerate((ephem.Io, ephem.Europa, ephem.Ganymede, ephem.Callisto)):
            b = factory()
            b.compute(ephem.Date(jd - DUBLIN))
            x, y_ = float(j[2 * k]), float(j[2 * k + 1])
            # PyEphem's satellite theory gives a meaningless offset on a few
            # dates; those are not counted.
            if math.hypot(b.x, b.y) < 40.0:
                # PyEphem's x and y run along the sky's east and south; the
                # program's along Jupiter's equator and pole: turned by the
                # position angle of Jupiter's pole, they compare.
                jup_t.add(y, math.hypot(x - b.x, y_ - b.y))
                c, s_ = math.cos(angle), math.sin(angle)
                jup_frame.add(y, math.hypot(x - (c * b.x + s_ * b.y), y_ - (c * b.y - s_ * b.x)))
            if engine:
                w = [float(v) for v in engine.answers[ref_jup[jd]]]
                jup_ae.add(y, math.hypot(x - w[3 * k], y_ - w[3 * k + 1]))
    tables += [sun_t, moon_t, moon_d] + [planet_t[b] for b, _ in PLANETS] + [mag_t, geometry_t]
    if engine:
        tables += list(mag_ae.values())
    tables += [dia_t, jup_t, jup_frame] + ([jup_ae] if engine else [])

    # ---- rising, setting, twilight
    def ref_events(site, what, jd_midnight):
        name, lat, lon, zone = site
        o = ephem.Observer()
        o.lat, o.lon, o.pressure, o.elevation = str(lat), str(lon), 0, 0
        if what == 0:
            body, o.horizon, centre = ephem.Sun(), "-0:34", False
        elif what == 1:
            body, o.horizon, centre = ephem.Moon(), "-0:34", False
        elif what == 6:
            body, o.horizon, centre = ephem.Jupiter(), "-0:34", True
        else:
            body, o.horizon, centre = ephem.Sun(), str(what), True
        out = []
        for f in (o.next_rising, o.next_setting):
            o.date = ephem.Date(jd_midnight - DUBLIN)
            try:
                t = float(f(body, use_center=centre)) + DUBLIN
                out.append(t if t < jd_midnight + 1.0 else None)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                out.append(None)
        return out, o, body

    def altitude_rate(o, body, jd):
        """Degrees a minute the body's altitude changes at jd."""
        alt = []
        for h in (-1.0, 1.0):
            o.date = ephem.Date(jd - DUBLIN + h / 1440.0)
            body.compute(o)
            alt.append(math.degrees(body.alt))
        return abs(alt[1] - alt[0]) / 2.0

    rs_tables = {}
    for s, site in enumerate(SITES):
        for what, label in ((0, "Sunrise and sunset"), (1, "Moonrise and moonset"),
                            (6, "Jupiter rising and setting"), (-18.0, "Twilight"),
                            (-12.0, "Twilight"), (-6.0, "Twilight")):
            key = (label, site[0] if what in (0, 1, 6) else site[0])
            if key not in rs_tables:
                rs_tables[key] = Table("%s, %s" % (label, site[0]), "min")
    grazing = Table("Twilight, grazing crossings (< 0.05 deg/min)", "min")
    for jd in days:
        y, m, d = ephem.Date(jd - DUBLIN).tuple()[:3]
        for s, site in enumerate(SITES):
            midnight = float(ephem.Date("%d/%d/%d" % (y, m, d))) + DUBLIN - site[3] / 24.0
            for what in (0, 1, 6, -18.0, -12.0, -6.0):
                label = {0: "Sunrise and sunset", 1: "Moonrise and moonset",
                         6: "Jupiter rising and setting"}.get(what, "Twilight")
                table = rs_tables[(label, site[0])]
                mine = [float(v) for v in A[rs_ids[(s, what, jd)]]]
                refs, o, body = ref_events(site, what, midnight)
                for k in range(2):
                    ref = refs[k]
                    if ref is None and mine[k] < 0:
                        continue  # neither has the event: nothing to match
                    if ref is None or mine[k] < 0:
                        table.miss(y)
                        continue
                    err = minutes(midnight + mine[k] / 24.0 - ref)
                    if abs(err) > 720.0:
                        # Two events on the date (one just after midnight,
                        # one just before the next): each found another.
                        table.miss(y)
                        continue
                    if label == "Twilight" and altitude_rate(o, body, ref) < 0.05:
                        grazing.add(y, err)
                    else:
                        table.add(y, err)
    tables += list(rs_tables.values()) + [grazing]

    lines = ["| Quantity | Era | Cases | Matched | Max | RMS | Max, same delta T | Unit |",
             "|---|---|---|---|---|---|---|---|"]
    for t in tables:
        lines += t.rows()
    for t in tables:
        if hasattr(t, "extra"):
            lines.append("")
            lines.append("%s: %d listed by Orbisk and not by Astronomy Engine." % (
                t.name.split(" (")[0], t.extra))
    text = "\n".join(lines) + "\n"

    if "--write" in args:
        doc = args[args.index("--write") + 1]
        body = open(doc, encoding="utf-8").read()
        a = body.index("<!-- accuracy:begin -->") + len("<!-- accuracy:begin -->")
        b = body.index("<!-- accuracy:end -->")
        open(doc, "w", encoding="utf-8").write(body[:a] + "\n" + text + body[b:])
    elif "--check" in args:
        sys.exit(check(text, args[args.index("--check") + 1]))
    else:
        sys.stdout.write(text)
    return 0


def parse(text):
    rows = {}
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 8 and cells[2].isdigit():
            rows[(cells[0], cells[1])] = cells
    return rows


def check(measured_text, doc):
    published = parse(open(doc, encoding="utf-8").read())
    measured = parse(measured_text)
    worse = 0
    for key, cells in measured.items():
        if key not in published:
            continue
        pub = published[key]
        # The reduced sample is every tenth case of the published one: its
        # maximum cannot exceed the published one unless a result changed;
        # its rms is compared where it has five hundred cases or more.
        figures = [("max", 4)] + ([("rms", 5)] if int(cells[2]) >= 500 else [])
        for label, col in figures:
            if "-" in (cells[col], pub[col]):
                continue
            now, then = float(cells[col]), float(pub[col])
            if not math.isnan(now) and now > then * 1.1 + 0.005:
                print("worse: %s %s %s %.2f, published %.2f" % (key[0], key[1], label, now, then))
                worse += 1
        share_now = float(cells[3].split()[0])
        share_then = float(pub[3].split()[0])
        # The eclipses found by kind are few in the reduced sample: one
        # shallow eclipse more or less is no change of result.
        slack = 100.0 / int(cells[2]) if cells[0].startswith("Lunar eclipses found") else 0.0
        if share_now < share_then - 10.0 - slack:
            print("worse: %s %s matched %.1f %%, published %.1f %%" % (
                key[0], key[1], share_now, share_then))
            worse += 1
    print("%d figures compared, %d worse than published" % (len(measured), worse))
    return 1 if worse else 0


if __name__ == "__main__":
    sys.exit(main())
