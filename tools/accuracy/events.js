// Reference events and places from Astronomy Engine for the accuracy tools.
// Reads one request a line on standard input, writes one answer a line:
//   moonapsides JD1 JD2          the Moon's apsides from JD1 to JD2:
//                                "a|p:JD:KM" (apogee, perigee; distance)
//   planetapsides BODY JD1 JD2   a planet's "q|Q:JD:AU" (perihelion, aphelion)
//   conjopp BODY JD1 JD2         a planet's conjunctions with the Sun and
//                                oppositions, "c|i|s|o:JD" (conjunction,
//                                inferior, superior, opposition)
//   magnitude BODY JD            a planet's visual magnitude
//   jupiter JD                   Io to Callisto: "x y z" each, Jupiter
//                                equatorial radii, x east and y south of
//                                Jupiter's projected pole, z towards the Earth
// BODY is the program's number (2 the Earth .. 10 Pluto); JD in UT.
//   node events.js ASTRONOMY_JS < REQUESTS
'use strict';
const Astronomy = require(require('path').resolve(process.argv[2]));
const readline = require('readline');
const JD_2000 = 2451545.0;
const BODIES = {2: 'Earth', 3: 'Mercury', 4: 'Venus', 5: 'Mars', 6: 'Jupiter', 7: 'Saturn',
                8: 'Uranus', 9: 'Neptune', 10: 'Pluto'};

const timeOf = (jd) => Astronomy.MakeTime(jd - JD_2000);
const jdOf = (time) => (time.ut + JD_2000).toFixed(6);

function moonApsides(jd1, jd2) {
    const out = [];
    let a = Astronomy.SearchLunarApsis(timeOf(jd1));
    while (a.time.ut + JD_2000 < jd2) {
        out.push(`${a.kind === 0 ? 'p' : 'a'}:${jdOf(a.time)}:${a.dist_km.toFixed(1)}`);
        a = Astronomy.NextLunarApsis(a);
    }
    return out;
}

function planetApsides(body, jd1, jd2) {
    const out = [];
    let a = Astronomy.SearchPlanetApsis(body, timeOf(jd1));
    while (a.time.ut + JD_2000 < jd2) {
        out.push(`${a.kind === 0 ? 'q' : 'Q'}:${jdOf(a.time)}:${a.dist_au.toFixed(5)}`);
        a = Astronomy.NextPlanetApsis(body, a);
    }
    return out;
}

// The planet's apparent geocentric ecliptic longitude (true ecliptic of
// date) less the Sun's, degrees in (-180, 180].
function apparentGap(body, time) {
    const lon = (b) => Astronomy.Ecliptic(Astronomy.GeoVector(b, time, true)).elon;
    let d = (lon(body) - lon(Astronomy.Body.Sun)) % 360.0;
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

// The instant near `time` when the apparent gap equals `target` (0 or 180).
function refine(body, target, time) {
    const f = (t) => {
        let d = apparentGap(body, t) - target;
        if (d > 180.0) d -= 360.0;
        if (d <= -180.0) d += 360.0;
        return d;
    };
    const found = Astronomy.Search(f, time.AddDays(-2.0), time.AddDays(2.0));
    return found || time;
}

function conjOpp(body, jd1, jd2) {
    const inner = body === 'Mercury' || body === 'Venus';
    const out = [];
    for (const target of [0, 180]) {
        let t = timeOf(jd1);
        for (;;) {
            const event = Astronomy.SearchRelativeLongitude(body, target, t);
            if (event.ut + JD_2000 >= jd2) break;
            // A relative longitude of 0 puts the Earth between the Sun and
            // an outer planet (opposition), or an inner planet between the
            // Earth and the Sun (inferior conjunction).
            const kind = inner ? (target === 0 ? 'i' : 's') : (target === 0 ? 'o' : 'c');
            out.push(`${kind}:${jdOf(refine(body, kind === 'o' ? 180 : 0, event))}`);
            t = event.AddDays(1.0);
        }
    }
    return out;
}

function jupiterMoons(jd) {
    const time = timeOf(jd);
    const geo = Astronomy.GeoVector(Astronomy.Body.Jupiter, time, true);
    const distance = geo.Length();
    const then = time.AddDays(-distance / Astronomy.C_AUDAY);
    const moons = Astronomy.JupiterMoons(then);
    const pole = Astronomy.RotationAxis(Astronomy.Body.Jupiter, then).north;
    const s = [geo.x / distance, geo.y / distance, geo.z / distance];
    const p = [pole.x, pole.y, pole.z];
    const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                             a[0] * b[1] - a[1] * b[0]];
    const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    let east = cross(p, s);
    const n = Math.sqrt(dot(east, east));
    east = east.map((v) => v / n);
    const north = cross(s, east);
    const scale = Astronomy.KM_PER_AU / Astronomy.JUPITER_EQUATORIAL_RADIUS_KM;
    return [moons.io, moons.europa, moons.ganymede, moons.callisto].map((m) => {
        const v = [m.x, m.y, m.z];
        return [dot(v, east), -dot(v, north), -dot(v, s)].map((c) => (c * scale).toFixed(5))
            .join(' ');
    });
}

function answer(line) {
    const w = line.trim().split(/\s+/);
    switch (w[0]) {
    case 'moonapsides': return moonApsides(Number(w[1]), Number(w[2]));
    case 'planetapsides': return planetApsides(BODIES[w[1]], Number(w[2]), Number(w[3]));
    case 'conjopp': return conjOpp(BODIES[w[1]], Number(w[2]), Number(w[3]));
    case 'magnitude':
        return [Astronomy.Illumination(BODIES[w[1]], timeOf(Number(w[2]))).mag.toFixed(3)];
    case 'jupiter': return jupiterMoons(Number(w[1]));
    default: return ['?'];
    }
}

const out = [];
const input = readline.createInterface({input: process.stdin});
input.on('line', (line) => { if (line.trim()) out.push(answer(line).join(' ')); });
input.on('close', () => process.stdout.write(out.join('\n') + '\n'));
