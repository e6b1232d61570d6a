// Lunar and global solar eclipses between two years from Astronomy Engine:
// one line each, "l|s KIND JD_UT" (maximum, Julian Day UT), a lunar one
// followed by the semi-durations of its penumbral, partial and total
// phases (minutes, 0 for a phase that does not occur).
// From FIRST_JD to LAST_JD (UT): Julian Days, because a JavaScript date
// counts in the Gregorian calendar also before 1582, where the program's
// years are Julian.
//   node eclipses.js ASTRONOMY_JS FIRST_JD LAST_JD
'use strict';
const Astronomy = require(require('path').resolve(process.argv[2]));
const JD_2000 = 2451545.0;
const start = Astronomy.MakeTime(Number(process.argv[3]) - JD_2000);
const stop = Number(process.argv[4]);
const out = [];
let lunar = Astronomy.SearchLunarEclipse(start);
while (lunar.peak.ut + JD_2000 < stop) {
    out.push(`l ${lunar.kind} ${(lunar.peak.ut + JD_2000).toFixed(6)} ` +
             `${lunar.sd_penum.toFixed(3)} ${lunar.sd_partial.toFixed(3)} ${lunar.sd_total.toFixed(3)}`);
    lunar = Astronomy.NextLunarEclipse(lunar.peak);
}
let solar = Astronomy.SearchGlobalSolarEclipse(start);
while (solar.peak.ut + JD_2000 < stop) {
    out.push(`s ${solar.kind} ${(solar.peak.ut + JD_2000).toFixed(6)}`);
    solar = Astronomy.NextGlobalSolarEclipse(solar.peak);
}
process.stdout.write(out.join('\n') + '\n');
