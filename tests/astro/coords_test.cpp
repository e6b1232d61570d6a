#include "astro/coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace obk {
namespace {

constexpr double ARCSEC = 1.0 / 3600.0;

double hms(double h, double m, double s) {
    return h + m / 60.0 + s / 3600.0;
}

Location site(double latitude, std::uint8_t lat_hemisphere, double longitude,
              std::uint8_t lon_hemisphere, std::int16_t elevation = 0) {
    Location location;
    location.latitude = latitude;
    location.lat_hemisphere = lat_hemisphere;
    location.longitude = longitude;
    location.lon_hemisphere = lon_hemisphere;
    location.elevation = elevation;
    return location;
}

TEST(SiderealTime, WorkedValues) {
    // 1.5 days after the epoch of 1900 January 0.5, January 0 of 2000.
    EXPECT_NEAR(gst_year_constant(2000), 17.40121, 5e-6);
    // 0h UT on 2000 January 0.
    EXPECT_NEAR(ut_to_gst(0, 0, 1, 2000), 6.59879, 5e-6);
    EXPECT_NEAR(mean_sidereal_time(0, 1, 1, 2000), 6.6645, 5e-5);
    // Meeus example 12.a, 1987 April 10 0h UT: mean 13h10m46.3668s,
    // apparent 13h10m46.1351s; this series is good to about 0.1 s.
    EXPECT_NEAR(mean_sidereal_time(0, 10, 4, 1987), hms(13, 10, 46.3668), 0.2 / 3600);
    EXPECT_NEAR(apparent_sidereal_time(0, 10, 4, 1987), hms(13, 10, 46.1351), 0.2 / 3600);
    // Meeus example 12.b, 19h21m UT: mean 8h34m57.0896s.
    EXPECT_NEAR(mean_sidereal_time(hms(19, 21, 0), 10, 4, 1987), hms(8, 34, 57.0896), 0.2 / 3600);
    // The year-constant route agrees with the centuries polynomial.
    EXPECT_NEAR(ut_to_gst(hms(19, 21, 0), 10, 4, 1987), hms(8, 34, 57.0896), 2.0 / 3600);
}

TEST(SiderealTime, GstToUtInvertsUtToGst) {
    for (double ut : {0.5, 6.0, 11.25, 17.0, 23.5}) {
        const double gst = ut_to_gst(ut, 21, 6, 1995);
        // 0.99727 is the ratio to five digits, so about 0.3 s a day.
        EXPECT_NEAR(gst_to_ut(gst, 21, 6, 1995), ut, 1e-4) << ut;
    }
}

TEST(SiderealTime, LocalFromGreenwich) {
    const Location west = site(40, LAT_NORTH, 75, LON_WEST);
    const Location east = site(40, LAT_NORTH, 150, LON_EAST);
    EXPECT_NEAR(gst_to_lst(10.0, west), 5.0, 1e-12);
    EXPECT_NEAR(gst_to_lst(2.0, west), 21.0, 1e-12);
    EXPECT_NEAR(gst_to_lst(10.0, east), 20.0, 1e-12);
    EXPECT_NEAR(gst_to_lst(20.0, east), 6.0, 1e-12);
}

TEST(Obliquity, WorkedValues) {
    EXPECT_NEAR(obliquity(0, 1, 1, 2000, false), 23.43928, 5e-6);
    // Meeus example 22.a, 1987 April 10: mean 23 26' 27.407", true
    // 23 26' 36.850"; the nutation here is its main term only.
    EXPECT_NEAR(obliquity(0, 10, 4, 1987, false), 23.0 + 26.0 / 60 + 27.407 * ARCSEC,
                0.05 * ARCSEC);
    EXPECT_NEAR(obliquity(0, 10, 4, 1987, true), 23.0 + 26.0 / 60 + 36.850 * ARCSEC, 0.5 * ARCSEC);
}

TEST(Nutation, MeeusExample22a) {
    // 1987 April 10: dpsi = -3.788", deps = +9.443". The truncated series
    // leaves out terms below 0.01".
    double dpsi = 0.0;
    double deps = 0.0;
    nutation(0, 10, 4, 1987, dpsi, deps);
    EXPECT_NEAR(dpsi, -3.788, 0.03);
    EXPECT_NEAR(deps, 9.443, 0.03);
}

TEST(Frames, EclipticToEquatorial) {
    const double eps = obliquity(0, 1, 1, 2000, false);
    double ra = 0.0;
    double dec = 0.0;
    ecliptic_to_equatorial(0, 1, 1, 2000, 270.0, 0.0, false, ra, dec);
    EXPECT_NEAR(ra, 18.0, 1e-12);
    EXPECT_NEAR(dec, 360.0 - eps, 1e-12);
    EXPECT_NEAR(fold_to_latitude(dec), -eps, 1e-12);

    ecliptic_to_equatorial(0, 1, 1, 2000, 90.0, 0.0, false, ra, dec);
    EXPECT_NEAR(ra, 6.0, 1e-12);
    EXPECT_NEAR(dec, eps, 1e-12);

    // Longitude 0 comes back as 0 h, not as 24 h.
    ecliptic_to_equatorial(0, 1, 1, 2000, 0.0, 0.0, false, ra, dec);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 24.0);
}

TEST(Frames, PolluxBothWays) {
    // Meeus example 13.a: Pollux, RA 7h45m18.946s, Dec +28 01' 34.26",
    // lambda 113.215630, beta 6.684170 for the obliquity 23.4392911 of J2000.
    const double ra0 = hms(7, 45, 18.946);
    const double dec0 = 28.0 + 1.0 / 60 + 34.26 * ARCSEC;
    double lon = 0.0;
    double lat = 0.0;
    equatorial_to_ecliptic(ra0, dec0, 12, 1, 1, 2000, lon, lat);
    EXPECT_NEAR(lon, 113.215630, 0.1 * ARCSEC);
    EXPECT_NEAR(lat, 6.684170, 0.1 * ARCSEC);

    double ra = 0.0;
    double dec = 0.0;
    ecliptic_to_equatorial(12, 1, 1, 2000, lon, lat, false, ra, dec);
    EXPECT_NEAR(ra, ra0, 1e-9);
    EXPECT_NEAR(dec, dec0, 1e-9);
}

TEST(Frames, EquatorialToEclipticLongitudeIsSigned) {
    double lon = 0.0;
    double lat = 0.0;
    equatorial_to_ecliptic(18.0, -23.0, 0, 1, 1, 2000, lon, lat);
    EXPECT_NEAR(lon, -90.0, 0.5);
}

TEST(Horizontal, VenusFromWashington) {
    // Meeus example 13.b, 1987 April 10 19h21m UT, Venus at RA 23h09m16.641s,
    // Dec -6 43' 11.61" from 38 55' 17" N, 77 03' 56" W: azimuth 68.0337
    // west of south (248.0337 from north), altitude 15.1249.
    const Location washington =
        site(38 + 55.0 / 60 + 17.0 / 3600, LAT_NORTH, 77 + 3.0 / 60 + 56.0 / 3600, LON_WEST);
    double azimuth = 0.0;
    double altitude = 0.0;
    equatorial_to_horizontal(hms(19, 21, 0), hms(23, 9, 16.641), -(6 + 43.0 / 60 + 11.61 / 3600),
                             10, 4, 1987, azimuth, altitude, washington);
    EXPECT_NEAR(azimuth, 248.0337, 0.001);
    EXPECT_NEAR(altitude, 15.1249, 0.001);
}

TEST(Horizontal, Culmination) {
    const Location location = site(40, LAT_NORTH, 10, LON_EAST);
    const double ut = 3.0;
    const double lst = gst_to_lst(ut_to_gst(ut, 5, 5, 2005), location);
    double azimuth = 0.0;
    double altitude = 0.0;
    // South of the zenith: on the meridian, due south.
    equatorial_to_horizontal(ut, lst, 10.0, 5, 5, 2005, azimuth, altitude, location);
    EXPECT_NEAR(azimuth, 180.0, 1e-5);
    EXPECT_NEAR(altitude, 60.0, 1e-9);
    // North of the zenith the same branch gives 360, the top of the range.
    equatorial_to_horizontal(ut, lst, 60.0, 5, 5, 2005, azimuth, altitude, location);
    EXPECT_NEAR(azimuth, 360.0, 1e-5);
    EXPECT_NEAR(altitude, 70.0, 1e-9);
    // A southern declination given as 360 - d.
    equatorial_to_horizontal(ut, lst, 350.0, 5, 5, 2005, azimuth, altitude, location);
    EXPECT_NEAR(azimuth, 180.0, 1e-5);
    EXPECT_NEAR(altitude, 40.0, 1e-9);
}

TEST(Horizontal, PoleIsTakenAs89point999) {
    Location pole = site(90, LAT_NORTH, 0, LON_EAST);
    Location guarded = pole;
    avoid_pole(guarded);
    EXPECT_EQ(guarded.latitude, 89.999);
    avoid_pole(guarded);
    EXPECT_EQ(guarded.latitude, 89.999);

    double az_pole = 0.0;
    double alt_pole = 0.0;
    double az_guarded = 0.0;
    double alt_guarded = 0.0;
    equatorial_to_horizontal(5.0, 3.0, 30.0, 1, 1, 2000, az_pole, alt_pole, pole);
    equatorial_to_horizontal(5.0, 3.0, 30.0, 1, 1, 2000, az_guarded, alt_guarded, guarded);
    EXPECT_TRUE(std::isfinite(az_pole));
    EXPECT_EQ(az_pole, az_guarded);
    EXPECT_EQ(alt_pole, alt_guarded);
    EXPECT_NEAR(alt_pole, 30.0, 0.002);
    // The caller's record is not changed.
    EXPECT_EQ(pole.latitude, 90.0);
}

TEST(Horizontal, RoundTripThroughTheSky) {
    // Back from azimuth and altitude with the textbook inverse formulas; the
    // result must be the place we started from, for sites in all four
    // quarters of the globe.
    const Location sites[] = {
        site(38.92, LAT_NORTH, 77.07, LON_WEST),   // Washington
        site(33.87, LAT_SOUTH, 151.21, LON_EAST),  // Sydney
        site(69.65, LAT_NORTH, 18.96, LON_EAST),   // Tromso
        site(0.0, LAT_NORTH, 78.5, LON_WEST),      // Quito's meridian on the equator
        site(54.8, LAT_SOUTH, 68.3, LON_WEST),     // Ushuaia
    };
    const double places[][2] = {{0.5, 20.0}, {7.25, -15.0}, {13.0, 45.0}, {19.75, 5.0}};
    for (const Location& location : sites) {
        const double phi =
            location.lat_hemisphere == LAT_SOUTH ? -location.latitude : location.latitude;
        for (double ut : {2.0, 9.5, 20.0}) {
            for (const auto& place : places) {
                double azimuth = 0.0;
                double altitude = 0.0;
                equatorial_to_horizontal(ut, place[0], place[1], 12, 8, 2010, azimuth, altitude,
                                         location);
                ASSERT_GE(azimuth, 0.0);
                ASSERT_LE(azimuth, 360.0);
                const double dec = asin_deg(sin_deg(altitude) * sin_deg(phi) +
                                            cos_deg(altitude) * cos_deg(phi) * cos_deg(azimuth));
                const double h =
                    atan2_deg((sin_deg(altitude) - sin_deg(dec) * sin_deg(phi)) / cos_deg(phi),
                              -cos_deg(altitude) * sin_deg(azimuth));
                const double lst = gst_to_lst(ut_to_gst(ut, 12, 8, 2010), location);
                const double ra = normalize_degrees((lst * 15.0 - h)) / 15.0;
                EXPECT_NEAR(dec, place[1], 1e-7) << location.latitude << " " << ut;
                EXPECT_NEAR(std::remainder(ra - place[0], 24.0), 0.0, 1e-8)
                    << location.latitude << " " << ut;
            }
        }
    }
}

TEST(Precession, ThetaPerseiApparentPlace) {
    // Meeus examples 21.b and 23.a: theta Persei, J2000 mean place RA
    // 2h44m11.986s, Dec +49 13' 42.48", proper motion +0.03425 s and -0.0895"
    // a year, apparent place on 2028 November 13.19: RA 2h46m14.390s, Dec
    // +49 21' 07.45". The proper motion is applied here; the low-precision
    // nutation and aberration are good to a fraction of an arcsecond.
    const JulianDay jd = 2462088.69;
    const double years = (jd - 2451545.0) / 365.25;
    const double ra0 = hms(2, 44, 11.986 + 0.03425 * years);
    const double dec0 = 49 + 13.0 / 60 + (42.48 - 0.0895 * years) * ARCSEC;
    double ra = 0.0;
    double dec = 0.0;
    star_apparent_place(2000, ra0, dec0, jd, ra, dec);
    EXPECT_NEAR(ra, hms(2, 46, 14.390), 0.05 / 3600);
    EXPECT_NEAR(dec, 49 + 21.0 / 60 + 7.45 * ARCSEC, 0.5 * ARCSEC);
}

TEST(Precession, AnglesVanishOverNoTime) {
    double zeta = 1.0;
    double z = 1.0;
    double theta = 1.0;
    precession_angles(2451545.0, 2451545.0, zeta, z, theta);
    EXPECT_EQ(zeta, 0.0);
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(theta, 0.0);
    // A century from 1900: about 2304" in zeta and 2005" in theta.
    precession_angles(2415020.313, 2415020.313 + 36524.2199, zeta, z, theta);
    EXPECT_NEAR(zeta * 3600, 2304.250 + 0.302 + 0.018, 1e-6);
    EXPECT_NEAR(z * 3600, 2304.250 + 0.302 + 0.018 + 0.791 + 0.001, 1e-6);
    EXPECT_NEAR(theta * 3600, 2004.682 - 0.426 - 0.042, 1e-6);
}

TEST(Parallax, ObserverTermsForPalomar) {
    // Meeus example 11.a: 33 21' 22" N, 1706 m: rho sin phi' = 0.546861,
    // rho cos phi' = 0.836339.
    double rho_sin_phi = 0.0;
    double rho_cos_phi = 0.0;
    observer_geocentric_terms(1706, 33 + 21.0 / 60 + 22.0 / 3600, rho_sin_phi, rho_cos_phi);
    EXPECT_NEAR(rho_sin_phi, 0.546861, 1e-6);
    EXPECT_NEAR(rho_cos_phi, 0.836339, 1e-6);
}

TEST(Parallax, MarsFromPalomar) {
    // Meeus example 40.a, 2003 August 28 3h17m UT: Mars at RA 339.530208,
    // Dec -15.771083, 0.37276 AU, seen from Palomar (116 51' 47" W): RA
    // 22h38m08.54s, Dec -15 46' 30.0".
    const Location palomar = site(33 + 21.0 / 60 + 22.0 / 3600, LAT_NORTH,
                                  116 + 51.0 / 60 + 47.0 / 3600, LON_WEST, 1706);
    double ra = 339.530208 / 15;
    double dec = -15.771083;
    topocentric_correction(palomar, 5, 0.37276, 0.0, hms(3, 17, 0), 28, 8, 2003, ra, dec);
    EXPECT_NEAR(ra, hms(22, 38, 8.54), 0.02 / 3600);
    EXPECT_NEAR(dec, -(15 + 46.0 / 60 + 30.0 / 3600), 0.2 * ARCSEC);
}

TEST(Parallax, SolarParallaxAtOneAu) {
    // From the equator, a body on the celestial equator six hours west of
    // the meridian is displaced by the full horizontal parallax in RA.
    const Location equator = site(0, LAT_NORTH, 0, LON_EAST);
    const double ut = 4.0;
    const double theta = apparent_sidereal_time(ut, 1, 3, 2001);
    struct Case {
        int body;
        double distance_au;
        double parallax;
        double shift_arcsec;
    };
    const Case CASES[] = {
        {5, 1.0, 0.0, -8.794},
        {5, 2.0, 0.0, -4.397},
        {0, 1.0, 99.0, -8.794},                             // the parallax argument is ignored
        {1, 1.0, 0.95, -3600.0 * atan_deg(sin_deg(0.95))},  // the Moon's own
    };
    for (const Case& c : CASES) {
        double ra = theta - 6.0;
        double dec = 0.0;
        topocentric_correction(equator, c.body, c.distance_au, c.parallax, ut, 1, 3, 2001, ra, dec);
        EXPECT_NEAR((ra - (theta - 6.0)) * 15 * 3600, c.shift_arcsec, 1e-3) << c.body;
        EXPECT_NEAR(dec, 0.0, 1e-9);
    }
}

TEST(Vectors, FromRightAscensionAndDeclination) {
    struct Case {
        double ra, dec;
        Vec3 expected;
    };
    const Case CASES[] = {
        {0.0, 0.0, {0.0f, 0.0f, 1.0f}},   {6.0, 0.0, {1.0f, 0.0f, 0.0f}},
        {12.0, 0.0, {0.0f, 0.0f, -1.0f}}, {3.0, 90.0, {0.0f, -1.0f, 0.0f}},
        {3.0, -90.0, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : CASES) {
        const Vec3 v = radec_to_vector(c.ra, c.dec);
        EXPECT_NEAR(v.x, c.expected.x, 1e-7) << c.ra << " " << c.dec;
        EXPECT_NEAR(v.y, c.expected.y, 1e-7) << c.ra << " " << c.dec;
        EXPECT_NEAR(v.z, c.expected.z, 1e-7) << c.ra << " " << c.dec;
    }
    // Meeus example 17.a: Arcturus and Spica are 32.7930 degrees apart.
    const Vec3 arcturus = radec_to_vector(213.9154 / 15, 19.1825);
    const Vec3 spica = radec_to_vector(201.2983 / 15, -11.1614);
    EXPECT_NEAR(angle_between(arcturus, spica), 32.7930, 0.0005);
}

TEST(Vectors, RotateFirstAboutYThenAboutX) {
    Vec3 v{0.0f, 0.0f, 1.0f};
    // 90 degrees about y: z goes to x; nothing about x.
    rotate_vector(0.0, 1.0, 1.0, 0.0, v);
    EXPECT_NEAR(v.x, 1.0f, 1e-7);
    EXPECT_NEAR(v.z, 0.0f, 1e-7);
    // The order matters: (0, 0, 1) rotated 90 about y and then 90 about x
    // ends on x; about x first it would end on -y.
    Vec3 w{0.0f, 0.0f, 1.0f};
    rotate_vector(1.0, 0.0, 1.0, 0.0, w);
    EXPECT_NEAR(w.x, 1.0f, 1e-7);
    EXPECT_NEAR(w.y, 0.0f, 1e-7);
    EXPECT_NEAR(w.z, 0.0f, 1e-7);
    Vec3 u{0.0f, 1.0f, 0.0f};
    rotate_vector(1.0, 0.0, 0.0, 1.0, u);
    EXPECT_NEAR(u.y, 0.0f, 1e-7);
    EXPECT_NEAR(u.z, 1.0f, 1e-7);
}

TEST(ApparentPlace, UsesThePlaceAsItWasOnEntry) {
    // With no nutation and the Sun at longitude 90 only the aberration terms
    // in sin(sun_lon) remain. Both are formed from the entry place: had the
    // declination step used the corrected RA it would differ by ~0.002".
    double ra = 3.0;
    double dec = 40.0;
    const double eps = 23.44;
    apparent_place_correction(ra, dec, eps, 90.0, 0.0, 0.0);
    const double a = 45.0;
    const double d_ra = -20.49 * sin_deg(a) / cos_deg(40.0);
    const double d_dec = -20.49 * cos_deg(a) * sin_deg(40.0);
    EXPECT_NEAR((ra - 3.0) * 15 * 3600, d_ra, 1e-9);
    EXPECT_NEAR((dec - 40.0) * 3600, d_dec, 1e-9);
}

}  // namespace
}  // namespace obk
