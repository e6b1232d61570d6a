// Lunar and global solar eclipses between two years from Astronomy Engine:
// one line each, "l|s KIND JD_UT" (maximum, Julian Day UT).
//   node eclipses.js ASTRONOMY_JS FIRST_YEAR LAST_YEAR
'use strict';
const Astronomy = require(process.argv[2]);
const first = Number(process.argv[3]);
const last = Number(process.argv[4]);
const JD_2000 = 2451545.0;
const start = Astronomy.MakeTime(new Date(new Date(0).setUTCFullYear(first, 0, 1)));
const stop = new Date(new Date(0).setUTCFullYear(last + 1, 0, 1));
const out = [];
let lunar = Astronomy.SearchLunarEclipse(start);
while (lunar.peak.date < stop) {
    out.push(`l ${lunar.kind} ${(lunar.peak.ut + JD_2000).toFixed(6)}`);
    lunar = Astronomy.NextLunarEclipse(lunar.peak);
}
let solar = Astronomy.SearchGlobalSolarEclipse(start);
while (solar.peak.date < stop) {
    out.push(`s ${solar.kind} ${(solar.peak.ut + JD_2000).toFixed(6)}`);
    solar = Astronomy.NextGlobalSolarEclipse(solar.peak);
}
process.stdout.write(out.join('\n') + '\n');
