// The menu pictures' painters: space, the sun, planets and moons, the ship, the title lettering.
#include "menu/escena.h"

#include <math.h>

// ---------------------------------------------------------------- polygons

// Signed distance to a set of closed contours filled even-odd (negative inside).
struct contorno { std::vector<double> p; };   // x0 y0 x1 y1 ...

// Crossings are counted over all contours together, so a contour inside another cuts a hole
// whatever its winding. The distance is to the nearest edge of any contour. With no contours the
// result is a huge positive number, that is, far outside.
static double distancia_contornos(const std::vector<contorno> &cs, double x, double y)
{
    double mejor = 1e30;
    bool dentro = false;
    for (const contorno &c : cs) {
        size_t n = c.p.size() / 2;
        // For an empty contour n - 1 wraps round, but the loop does not run, so j is never used.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            double xi = c.p[2 * i], yi = c.p[2 * i + 1], xj = c.p[2 * j], yj = c.p[2 * j + 1];
            // A horizontal edge fails the first test, which keeps the division by yj - yi away
            // from zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) dentro = !dentro;
            double dx = xj - xi, dy = yj - yi, l2 = dx * dx + dy * dy;
            // The nearest point is the projection onto the edge, held between its ends; a repeated
            // point has no length and counts as a single point.
            double t = l2 > 0 ? limitar(((x - xi) * dx + (y - yi) * dy) / l2, 0, 1) : 0;
            double ex = xi + dx * t - x, ey = yi + dy * t - y;
            double d2 = ex * ex + ey * ey;
            if (d2 < mejor) mejor = d2;
        }
    }
    double d = sqrt(mejor);
    return dentro ? -d : d;
}

// ---------------------------------------------------------------- space

void pintar_espacio(lienzo &l, azar_gen &g, int calma)
{
    color arriba = rgb(0.004, 0.006, 0.022), abajo = rgb(0.025, 0.012, 0.05);
    color purpura = rgb(0.42, 0.10, 0.48), turquesa = rgb(0.05, 0.28, 0.50), rosa = rgb(0.6, 0.18, 0.3);
    // Noise is sampled in units of a 640-wide picture: at 1280 the factor is 0.5, so the clouds
    // grow with the picture instead of multiplying.
    double esc = 640.0 / l.w;   // the same sky at any picture size
    for (int y = 0; y < l.h; y++) {
        // A positive calma keeps the top of the picture quiet: the nebula comes in between rows
        // calma and 3 * calma. The background gradient is not affected.
        double quieto = calma > 0 ? suave(calma, calma * 3.0, y) : 1.0;
        for (int x = 0; x < l.w; x++) {
            double X = x * esc, Y = y * esc;
            // One noise field shifts the coordinates at which the next is read, which bends the
            // clouds into swirls.
            double tor = fbm2(X * 0.003, Y * 0.003, 4, 11) * 3.0;
            double n = fbm2(X * 0.0042 + tor, Y * 0.0055 + tor * 0.5, 5, 7);
            double neb = pow(suave(0.42, 0.82, n), 1.6);
            double polvo = suave(0.52, 0.72, fbm2(X * 0.011 + 3, Y * 0.011, 4, 9));
            // Dust takes away up to three quarters of the nebula's light.
            neb *= 1.0 - 0.75 * polvo;
            color tinte = mezcla(purpura, turquesa, suave(0.35, 0.65, fbm2(X * 0.002, Y * 0.002, 3, 3)));
            tinte = mezcla(tinte, rosa, suave(0.6, 0.8, n) * 0.5);
            color c = mezcla(arriba, abajo, (double)y / l.h);
            sumar(c, tinte, neb * 0.5 * quieto);
            pixel(l, x, y) = c;
        }
    }
    // One star per 120 pixels: a 640 by 480 picture gets 2560.
    int estrellas = l.w * l.h / 120;
    for (int i = 0; i < estrellas; i++) {
        // Each star takes four numbers from g whatever its brightness or place. Adding or dropping
        // a draw would change every star after it.
        double x = azar_01(g) * l.w, y = azar_01(g) * l.h;
        // The ninth power makes nearly all stars faint: a draw of 0.5 gives about 0.002, and it
        // takes more than about 0.945 to pass the 0.6 that earns spikes.
        double m = pow(azar_01(g), 9.0);
        double temp = azar_01(g);
        color c = temp < 0.3 ? rgb(0.75, 0.85, 1.0) : temp < 0.8 ? rgb(1, 1, 1) : rgb(1.0, 0.9, 0.7);
        double brillo = (0.15 + 1.6 * m) * (calma > 0 ? suave(calma * 0.8, calma * 2.0, y) : 1.0);
        double sigma = 0.45 + 0.9 * m;
        // Three sigmas hold practically all of the Gaussian; spikes reach further and get 6 pixels
        // more. At m = 1 sigma is 1.35 and the reach is 5 + 6 = 11.
        int r = (int)ceil(sigma * 3) + (m > 0.6 ? 6 : 0);
        for (int yy = (int)y - r; yy <= (int)y + r; yy++)
            for (int xx = (int)x - r; xx <= (int)x + r; xx++) {
                if (xx < 0 || yy < 0 || xx >= l.w || yy >= l.h) continue;
                double dx = xx + 0.5 - x, dy = yy + 0.5 - y;
                double k = exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
                if (m > 0.6)   // the brightest ones get diffraction spikes
                    k += 0.3 * (exp(-fabs(dx) * 2.5) * exp(-fabs(dy) / 2.5) + exp(-fabs(dy) * 2.5) * exp(-fabs(dx) / 2.5));
                sumar(pixel(l, xx, yy), c, k * brillo);
            }
    }
}

// Light is added to the picture, scaled by f. Four exponential halos of growing radius and falling
// strength build the glow; the widest decays over 16 r, so the whole picture is visited rather
// than a box.
void pintar_sol(lienzo &l, double sx, double sy, double r, double f)
{
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            double dx = x + 0.5 - sx, dy = y + 0.5 - sy, d = sqrt(dx * dx + dy * dy);
            double k = 0;
            color c = rgb(0, 0, 0);
            sumar(c, rgb(1.0, 0.97, 0.9), 1.6 * exp(-d / (r * 0.7)));
            sumar(c, rgb(1.0, 0.62, 0.3), 0.6 * exp(-d / (r * 3.0)));
            sumar(c, rgb(1.0, 0.5, 0.25), 0.25 * exp(-d / (r * 7.0)));
            sumar(c, rgb(0.55, 0.35, 0.5), 0.2 * exp(-d / (r * 16.0)));
            // a horizontal streak across the lens
            k = exp(-fabs(dy) / (r * 0.09)) * exp(-fabs(dx) / (r * 10.0));
            sumar(c, rgb(1.0, 0.75, 0.5), 0.5 * k);
            // The disc's edge fades over one pixel. The sums go well past 1 here, and a_6bits()
            // later turns such an excess into white.
            if (d < r) c = c + rgb(1, 1, 1) * limitar(r - d, 0, 1) * 2.0;
            sumar(pixel(l, x, y), c, f);
        }
}

// ---------------------------------------------------------------- planet

static void normalizar3(double &x, double &y, double &z)
{
    double n = sqrt(x * x + y * y + z * z);
    // A zero vector is left as it is, which avoids a division by zero.
    if (n > 0) { x /= n; y /= n; z /= n; }
}

// L arrives by value, so normalising it does not touch the caller's. Its components are right,
// down and towards the viewer, the same frame as the surface normal below.
void pintar_planeta(lienzo &l, double cx, double cy, double R, luz_planeta L, int s)
{
    normalizar3(L.x, L.y, L.z);
    // Half vector between the light and a viewer straight ahead at (0, 0, 1), used for the glint
    // on the sea.
    double hx = L.x, hy = L.y, hz = L.z + 1;
    normalizar3(hx, hy, hz);
    // Length of the light direction as seen in the picture plane; it is zero when the light lies
    // along the line of sight, which the halo code has to check.
    double ln2 = sqrt(L.x * L.x + L.y * L.y);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            double dx = (x + 0.5 - cx) / R, dy = (y + 0.5 - cy) / R, d2 = dx * dx + dy * dy;
            double d = sqrt(d2);
            // The halo decays over 0.013 R, so at 1.08 R it is down to about 0.002 and can be cut
            // without a visible edge.
            if (d > 1.08) continue;
            color &p = pixel(l, x, y);
            if (d < 1.0) {
                // The position on the disc gives the sphere's normal directly; testing d < 1 first
                // keeps the root real.
                double nz = sqrt(1 - d2), nx = dx, ny = dy;
                // Coverage of the limb pixel, for a smooth edge when the planet is blended over
                // the sky.
                double borde = limitar((1 - d) * R + 0.5, 0, 1);
                // texture frame: tilt the globe so the continents sit at an angle
                double px = nx * 0.94 - nz * 0.34, py = ny, pz = nx * 0.34 + nz * 0.94;
                double elev = fbm3(px * 3.4, py * 3.4, pz * 3.4, 7, s);
                // One elevation field decides everything: up to 0.5 is sea, shaded by depth, and
                // above it come land, then rock from about 0.62 and snow from about 0.72.
                bool tierra = elev > 0.5;
                color c;
                if (!tierra) {
                    c = mezcla(rgb(0.02, 0.08, 0.26), rgb(0.06, 0.32, 0.50), suave(0.40, 0.50, elev));
                } else {
                    double humedad = fbm3(px * 4 + 10, py * 4, pz * 4, 5, s + 3);
                    c = mezcla(rgb(0.16, 0.38, 0.12), rgb(0.70, 0.56, 0.32), suave(0.42, 0.62, humedad));
                    c = mezcla(c, rgb(0.38, 0.33, 0.29), suave(0.62, 0.72, elev));
                    c = mezcla(c, rgb(0.9, 0.92, 0.95), suave(0.72, 0.78, elev));
                }
                // The vertical frequency is more than twice the horizontal one, which stretches
                // the clouds into bands along the globe's parallels.
                double nube = fbm3(px * 4.5 + 4, py * 10.0, pz * 4.5, 6, s + 7);
                double an = suave(0.52, 0.7, nube) * 0.95;
                c = mezcla(c, rgb(0.95, 0.96, 1.0), an);
                double lam = nx * L.x + ny * L.y + nz * L.z;
                // The 0.06 carries daylight slightly past the geometric terminator; the 0.012 on
                // the next line keeps the night side from being fully black.
                double dif = limitar(lam * 1.15 + 0.06, 0, 1);
                color col = c * (dif * 1.2 + 0.012);
                // reddened light along the terminator
                sumar(col, rgb(0.7, 0.28, 0.1), 0.35 * exp(-(lam / 0.1) * (lam / 0.1)) * (0.4 + 0.6 * an));
                if (!tierra) {
                    // The glint belongs to open water and fades where cloud covers it.
                    double sp = pow(fmax(0.0, nx * hx + ny * hy + nz * hz), 50) * (1 - an);
                    sumar(col, rgb(1.0, 0.9, 0.75), sp * 0.8);
                }
                // The limits are given in reverse, so night grows as lam falls: none at 0.02, full
                // at -0.25.
                double noche = suave(0.02, -0.25, lam);
                if (tierra && noche > 0) {
                    // Broad noise picks the inhabited regions, and very fine noise, cubed, breaks
                    // them into points of light.
                    double ciudades = suave(0.5, 0.68, fbm3(px * 12, py * 12, pz * 12, 3, s + 9)) *
                                      pow(ruido3(px * 140, py * 140, pz * 140, s + 11), 3.0);
                    sumar(col, rgb(1.0, 0.72, 0.35), ciudades * noche * (1 - an) * 1.4);
                }
                // Nearly zero where the surface faces the viewer and 1 at the limb, so the blue
                // air thickens towards the edge.
                double fres = pow(1 - nz, 2.5);
                sumar(col, rgb(0.25, 0.5, 1.0), fres * (dif * 0.9 + 0.03) * 0.7);
                fundir(p, col, borde);
            }
            // Distance beyond the limb in pixels. The halo starts 2 pixels inside it and fades in,
            // so no dark seam shows between the disc and its glow.
            double fuera = (d - 1.0) * R;
            if (fuera > -2) {
                double lado = ln2 > 0 ? (dx * L.x + dy * L.y) / (d * ln2) : 0;
                // lado is the cosine between this pixel's direction and the light's. On the lit
                // side 1 gives 1.05, held to 1; on the far side -1 gives -0.45, held to 0.04, so a
                // trace of halo remains.
                double encendido = limitar(lado * 0.75 + 0.3, 0.04, 1.0);
                double halo = exp(-fmax(fuera, 0.0) / (R * 0.013)) * (fuera < 0 ? limitar(fuera + 2, 0, 1) : 1);
                sumar(p, rgb(0.35, 0.62, 1.0), halo * encendido * 0.85);
            }
        }
}

// Works like pintar_planeta() without sea, clouds or air, and visits just the box around the disc.
// The craters are a noise threshold that darkens the ground by up to a quarter; they do not alter
// the relief.
void pintar_luna(lienzo &l, double cx, double cy, double R, luz_planeta L, int s)
{
    normalizar3(L.x, L.y, L.z);
    for (int y = (int)(cy - R - 2); y <= (int)(cy + R + 2); y++)
        for (int x = (int)(cx - R - 2); x <= (int)(cx + R + 2); x++) {
            if (x < 0 || y < 0 || x >= l.w || y >= l.h) continue;
            double dx = (x + 0.5 - cx) / R, dy = (y + 0.5 - cy) / R, d2 = dx * dx + dy * dy;
            double d = sqrt(d2);
            if (d >= 1.0) continue;
            double nz = sqrt(1 - d2);
            double t = fbm3(dx * 3, dy * 3, nz * 3, 5, s);
            double crater = suave(0.55, 0.6, ruido3(dx * 7, dy * 7, nz * 7, s + 1)) * 0.25;
            color c = mezcla(rgb(0.42, 0.40, 0.42), rgb(0.75, 0.72, 0.70), t) * (1 - crater);
            double lam = dx * L.x + dy * L.y + nz * L.z;
            color col = c * (limitar(lam * 1.2, 0, 1) * 1.1 + 0.02);
            fundir(pixel(l, x, y), col, limitar((1 - d) * R + 0.5, 0, 1));
        }
}

// ---------------------------------------------------------------- the ship

enum material { CASCO, OSCURO, ACENTO, CRISTAL, MOTOR, TOBERA };

// h and mat mean something just when lleno is true; otherwise the point lies outside the ship.
struct punto_nave { double h; int mat; bool lleno; };

// Outlines of the right half, in ship units. preparar_nave() has to fill them before
// muestra_nave() is used: while empty they count as infinitely far away, and the wings and canards
// would be missing.
static std::vector<contorno> ala, canard;

static void preparar_nave()
{
    // Filled once and kept, so calling it for each ship drawn costs nothing.
    if (!ala.empty()) return;
    ala.push_back(contorno{{14, -14, 80, 28, 84, 30, 84, 52, 14, 52}});
    canard.push_back(contorno{{13, -46, 33, -28, 33, -20, 13, -25}});
}

// Height field and material of the ship at local (u, v); the nose points to -v.
static punto_nave muestra_nave(double u, double v)
{
    punto_nave r = {0, CASCO, false};
    double au = fabs(u);
    // The highest part at a point wins, as seen from above, and on a tie the earlier one stays.
    // That is why the parts below can overlap freely.
    auto poner = [&](double h, int m) {
        if (!r.lleno || h > r.h) { r.h = h; r.mat = m; r.lleno = true; }
    };
    // wings and canards: flat plates with a bevelled rim
    double da = -distancia_contornos(ala, au, v);
    if (da > 0) {
        int m = CASCO;
        // Within a part the last matching assignment decides the material, so the flap line would
        // win over an accent stripe.
        if ((au > 40 && au < 45) || (au > 60 && au < 63)) m = ACENTO;
        if (au > 28 && au < 29.2 && v > 10) m = OSCURO;   // flap line
        // The rim rises from 2 to 5 over 4 units, and the wing droops by 0.015 per unit outwards.
        // Even at the tip's edge, au = 84, the height is still 0.74.
        poner(2.0 + 3.0 * limitar(da / 4.0, 0, 1) - au * 0.015, m);
    }
    double dc = -distancia_contornos(canard, au, v);
    if (dc > 0) poner(3.0 + 2.0 * limitar(dc / 3.0, 0, 1), CASCO);
    // wing-tip guns
    if (au > 78 && au < 84 && v > 0 && v < 54) {
        // k runs from -1 to 1 across the barrel, and the root turns it into a half cylinder.
        double k = (au - 81) / 3.0;
        double h = 5.5 + 3.0 * sqrt(fmax(0.0, 1 - k * k));
        poner(h, v < 4 ? TOBERA : MOTOR);
    }
    // engine pods
    if (v > -2 && v < 84) {
        // The pod opens from nothing at v = -2 to its full radius of 8 at v = 10, where both
        // branches agree.
        double rr = v < 10 ? 8.0 * sqrt(fmax(0.0, (v + 2) / 12.0)) : 8.0;
        double k = (au - 24) / fmax(rr, 0.01);
        if (fabs(k) < 1) {
            double h = 3 + 9 * sqrt(1 - k * k);
            int m = v > 74 ? TOBERA : MOTOR;
            if (v > 30 && v < 31.2) m = OSCURO;
            poner(h, m);
        }
    }
    // fuselage
    double w = 0;
    // The half width grows from 0 at the nose to 16 at v = -30, holds to 56, then narrows to about
    // 9.8 at the tail. A width left at 0 means there is no fuselage at this v.
    if (v >= -96 && v < -30) w = 16 * pow((v + 96) / 66.0, 0.7);
    else if (v >= -30 && v < 56) w = 16;
    else if (v >= 56 && v < 80) w = 16 - (v - 56) * 0.26;
    if (w > 0 && au < w) {
        double k = au / w;
        // The body is flattened to 0.35 of its height at the nose and reaches full height at v =
        // -66.
        double h = (4 + 10 * sqrt(1 - k * k)) * limitar((v + 96) / 30.0, 0.35, 1.0);
        int m = CASCO;
        if (au < 2.6 && v > -8 && v < 70) m = OSCURO;               // dorsal spine
        if (fabs(v + 10) < 0.6 || fabs(v - 22) < 0.6 || fabs(v - 50) < 0.6) m = OSCURO;
        if (fabs(au - 9) < 0.6 && v > -22 && v < 60) m = OSCURO;
        if (v > -88 && v < -76 && au < w * 0.8) m = ACENTO;          // nose band
        poner(h, m);
    }
    // tail fins, seen edge-on from above
    if (au > 9 && au < 12 && v > 46 && v < 86) poner(16 - (v - 46) * 0.15, CASCO);
    // canopy
    double e = (u / 7.0) * (u / 7.0) + ((v + 50) / 20.0) * ((v + 50) / 20.0);
    // The canopy is 13 to 18 high against at most 14 for the fuselage, so it stands proud of it
    // except at the rear of its rim, where poner() keeps the fuselage.
    if (e < 1) poner(13 + 5 * sqrt(1 - e), CRISTAL);
    return r;
}

static color albedo(int m)
{
    switch (m) {
    case OSCURO: return rgb(0.10, 0.18, 0.36);
    case ACENTO: return rgb(0.12, 0.26, 0.62);
    case CRISTAL: return rgb(0.04, 0.10, 0.30);
    case MOTOR: return rgb(0.62, 0.64, 0.68);
    case TOBERA: return rgb(0.16, 0.16, 0.2);
    default: return rgb(0.36, 0.66, 1.0);   // the ship's blue, as in play
    }
}

// Each pixel is turned back into ship coordinates and shaded from the height field. Hull pixels
// are blended by coverage; the exhaust is added afterwards, so it also lights the hull and the sky
// around it.
void pintar_nave(lienzo &l, double cx, double cy, double esc, double grados)
{
    preparar_nave();
    double a = grados * 3.141592653589793 / 180.0, ca = cos(a), sa = sin(a);
    // key light from the top left, in the ship's own frame
    double Lx = -0.68, Ly = -0.52, Lz = 0.52;
    normalizar3(Lx, Ly, Lz);
    // The light gets the same rotation as the pixels below, so it keeps coming from the top left
    // of the picture at any angle of the ship.
    double lx = Lx * ca + Ly * sa, ly = -Lx * sa + Ly * ca, lz = Lz;
    double hx = lx, hy = ly, hz = lz + 1;
    normalizar3(hx, hy, hz);
    // bounce light from the planet below
    double bx = 0 * ca + 1 * sa, by = -0 * sa + 1 * ca;
    const int SS = 3;
    // The farthest point of the ship, the rear of a wing-tip gun, is about 100 units from the
    // centre, so 110 covers it at any rotation.
    int radio = (int)(110 * esc) + 2;
    for (int y = (int)cy - radio; y <= (int)cy + radio; y++)
        for (int x = (int)cx - radio; x <= (int)cx + radio; x++) {
            if (x < 0 || y < 0 || x >= l.w || y >= l.h) continue;
            color suma = rgb(0, 0, 0);
            int llenos = 0;
            for (int sy = 0; sy < SS; sy++)
                for (int sx = 0; sx < SS; sx++) {
                    double X = (x + (sx + 0.5) / SS - cx) / esc, Y = (y + (sy + 0.5) / SS - cy) / esc;
                    double u = X * ca + Y * sa, v = -X * sa + Y * ca;
                    punto_nave p = muestra_nave(u, v);
                    if (!p.lleno) continue;
                    llenos++;
                    const double e = 0.7;
                    // Slopes come from heights 0.7 units to either side. A neighbour off the ship
                    // counts as height 0, which gives the silhouette a steep, strongly shaded
                    // edge.
                    punto_nave pu = muestra_nave(u + e, v), pd = muestra_nave(u - e, v);
                    punto_nave pv = muestra_nave(u, v + e), pa = muestra_nave(u, v - e);
                    double gu = ((pu.lleno ? pu.h : 0) - (pd.lleno ? pd.h : 0)) / (2 * e);
                    double gv = ((pv.lleno ? pv.h : 0) - (pa.lleno ? pa.h : 0)) / (2 * e);
                    // Normal of a height field: minus the slopes, with 1 towards the viewer.
                    double nx = -gu, ny = -gv, nz = 1;
                    normalizar3(nx, ny, nz);
                    double dif = fmax(0.0, nx * lx + ny * ly + nz * lz);
                    // This light has no component towards the viewer, so flat tops get none of it
                    // and just the sides facing down the picture turn blue.
                    double rebote = fmax(0.0, nx * bx + ny * by);
                    double brillo = pow(fmax(0.0, nx * hx + ny * hy + nz * hz), p.mat == CRISTAL ? 60 : 28);
                    color al = albedo(p.mat);
                    color c = al * (0.16 + 1.0 * dif);
                    sumar(c, mult(al, rgb(0.3, 0.5, 1.0)), rebote * 0.45);
                    double fuerza = p.mat == CRISTAL ? 1.4 : p.mat == TOBERA ? 0.2 : 0.75;
                    sumar(c, rgb(1.0, 0.95, 0.85), brillo * fuerza);
                    if (p.mat == CRISTAL)   // the canopy mirrors the sky
                        sumar(c, rgb(0.2, 0.45, 0.8), 0.35 * suave(-0.2, 0.6, -ny));
                    suma = suma + c;
                }
            // Colour is averaged over the filled samples, and coverage over all nine. With 4
            // filled, the sum is divided by 4 and blended at 4/9; dividing the colour by 9 as well
            // would leave dark fringes.
            if (llenos) fundir(pixel(l, x, y), suma * (1.0 / llenos), (double)llenos / (SS * SS));
        }
    // exhaust plumes, added as light
    for (int y = (int)cy - radio - 60; y <= (int)cy + radio + 60; y++)
        for (int x = (int)cx - radio - 60; x <= (int)cx + radio + 60; x++) {
            if (x < 0 || y < 0 || x >= l.w || y >= l.h) continue;
            double X = (x + 0.5 - cx) / esc, Y = (y + 0.5 - cy) / esc;
            double u = X * ca + Y * sa, v = -X * sa + Y * ca;
            for (int lado = -1; lado <= 1; lado += 2) {
                // Each plume is centred on its engine pod, 24 units from the axis, and tras
                // measures how far behind v = 83 the point lies.
                double du = u - lado * 24, tras = v - 83;
                double k = 0;
                if (tras > -3) {
                    // The plume widens slowly with distance, while the core, at 0.42 of that
                    // width, dies out sooner than the flame around it (22 units against 50).
                    double ancho = 5.5 + fmax(tras, 0.0) * 0.06;
                    double nucleo = exp(-pow(du / (ancho * 0.42), 2)) * exp(-fmax(tras, 0.0) / 22.0);
                    double llama = exp(-pow(du / ancho, 2)) * exp(-fmax(tras, 0.0) / 50.0) *
                                   (0.85 + 0.15 * sin(tras * 0.45));
                    // Fades the plume in over the last 3 units before the nozzle's end, so it does
                    // not begin with a hard line.
                    double entrada = limitar((tras + 3) / 3.0, 0, 1);
                    color c = rgb(0, 0, 0);
                    sumar(c, rgb(1.0, 0.95, 0.75), nucleo * 1.5);
                    sumar(c, rgb(1.0, 0.45, 0.12), llama * 0.95);
                    sumar(pixel(l, x, y), c, entrada);
                }
                // A round glow about each nozzle, added ahead of it too, which is why it is
                // outside the test on tras.
                double r2 = du * du + (v - 82) * (v - 82);
                k = exp(-r2 / 200.0) * 0.35;
                sumar(pixel(l, x, y), rgb(1.0, 0.6, 0.3), k);
            }
        }
}

// ---------------------------------------------------------------- title lettering

// Letters on a grid 10 units high (y down), each with its width; chamfered, geometric.
struct letra { double ancho; std::vector<contorno> c; };

// The vector's order is the word's order. A second contour inside a letter becomes a hole through
// the even-odd rule of distancia_contornos().
static std::vector<letra> letras_titulo()
{
    std::vector<letra> t;
    t.push_back({8, {contorno{{1.5, 0, 8, 0, 8, 2, 2, 2, 2, 4, 6.5, 4, 8, 5.5, 8, 8.5, 6.5, 10, 0, 10, 0, 8,
                               6, 8, 6, 6, 1.5, 6, 0, 4.5, 0, 1.5}}}});                      // S
    t.push_back({8, {contorno{{1.5, 0, 6.5, 0, 8, 1.5, 8, 8.5, 6.5, 10, 1.5, 10, 0, 8.5, 0, 1.5}},
                     contorno{{2, 2, 6, 2, 6, 8, 2, 8}}}});                                  // O
    t.push_back({7, {contorno{{0, 0, 2, 0, 2, 8, 7, 8, 7, 10, 1.5, 10, 0, 8.5}}}});           // L
    t.push_back({9, {contorno{{0, 0, 2.15, 0, 4.5, 7.0, 6.85, 0, 9, 0, 5.6, 10, 3.4, 10}}}}); // V
    t.push_back({8, {contorno{{1.5, 0, 6.5, 0, 8, 1.5, 8, 10, 6, 10, 6, 6.5, 2, 6.5, 2, 10, 0, 10, 0, 1.5}},
                     contorno{{2, 2, 6, 2, 6, 4.5, 2, 4.5}}}});                              // A
    t.push_back({8, {contorno{{0, 0, 2, 0, 6, 6.4, 6, 0, 8, 0, 8, 10, 6, 10, 2, 3.6, 2, 10, 0, 10}}}}); // N
    t.push_back({7.5, {contorno{{1.5, 0, 7.5, 0, 7.5, 2, 2, 2, 2, 4, 6, 4, 6, 6, 2, 6, 2, 8, 7.5, 8, 7.5, 10,
                                 1.5, 10, 0, 8.5, 0, 1.5}}}});                               // E
    return t;
}

// Both in letter units: the gap between letters, and the shift to the right for each unit of
// height above the baseline.
static const double HUECO = 1.5, INCLINACION = 0.16;

double ancho_titulo(double alto)
{
    double u = 0;
    std::vector<letra> t = letras_titulo();
    // There is no gap after the last letter. The seven widths make 55.5 and six gaps 9; with 1.6
    // for the slant that is 66.1 units, or 661 pixels at a height of 100.
    for (size_t i = 0; i < t.size(); i++) u += t[i].ancho + (i + 1 < t.size() ? HUECO : 0);
    return (u + 10 * INCLINACION) * alto / 10.0;
}

// Chrome: a sky above a dark horizon above a warm ground, as a mirror would show it.
static color cromo(double t)
{
    // t runs from the top of the letters to the bottom, with the horizon at 0.5. Both halves
    // darken towards it, the upper one over 0.44 to 0.5 and the lower one over 0.5 to 0.54.
    if (t < 0.5) {
        color c = mezcla(rgb(0.95, 0.98, 1.0), rgb(0.28, 0.42, 0.68), suave(-0.1, 0.5, t));
        return mezcla(c, rgb(0.08, 0.08, 0.18), suave(0.44, 0.5, t));
    }
    color c = mezcla(rgb(0.30, 0.17, 0.10), rgb(1.0, 0.78, 0.42), suave(0.5, 1.05, t));
    return mezcla(rgb(0.08, 0.06, 0.12), c, suave(0.5, 0.54, t));
}

void pintar_titulo(lienzo &l, double x0, double y0, double alto)
{
    double s = alto / 10.0;
    std::vector<letra> t = letras_titulo();
    std::vector<contorno> todos;
    double u = 0;
    for (const letra &le : t) {
        for (const contorno &c : le.c) {
            contorno p;
            for (size_t i = 0; i < c.p.size(); i += 2) {
                // The slant leaves the baseline, ly = 10, in place and moves the top by 1.6 units.
                double lx = c.p[i] + u, ly = c.p[i + 1];
                p.p.push_back(x0 + (lx + (10 - ly) * INCLINACION) * s);
                p.p.push_back(y0 + ly * s);
            }
            todos.push_back(p);
        }
        u += le.ancho + HUECO;
    }
    // signed distance field of the word over its box, with room for the glow and shadow
    int m = (int)(alto * 0.3) + 12;
    int bx = (int)x0 - m, by = (int)y0 - m;
    int bw = (int)ancho_titulo(alto) + 2 * m, bh = (int)alto + 2 * m;
    // A distance visits every edge of the word, so each is computed once here; the loop below then
    // reads several per pixel for the shadow and the slopes.
    std::vector<double> campo((size_t)bw * bh);
    for (int y = 0; y < bh; y++)
        for (int x = 0; x < bw; x++)
            campo[(size_t)y * bw + x] = distancia_contornos(todos, bx + x + 0.5, by + y + 0.5);
    auto sd = [&](int x, int y) {
        // Reads past the box are held to its border, so neighbours and the shadow's offset need no
        // further test.
        x = (int)limitar(x, 0, bw - 1);
        y = (int)limitar(y, 0, bh - 1);
        return campo[(size_t)y * bw + x];
    };
    // The lower limits keep bevel and outline visible on small lettering: at a height of 100 they
    // are 7.5 and 2.8 pixels, at 20 they stay at 2 and 1.2.
    double bisel = fmax(2.0, alto * 0.075), contorno_px = fmax(1.2, alto * 0.028);
    int sombra = (int)(alto * 0.07) + 1;
    double Lx = -0.6, Ly = -0.62, Lz = 0.5;
    normalizar3(Lx, Ly, Lz);
    double hx = Lx, hy = Ly, hz = Lz + 1;
    normalizar3(hx, hy, hz);
    for (int y = 0; y < bh; y++)
        for (int x = 0; x < bw; x++) {
            int X = bx + x, Y = by + y;
            if (X < 0 || Y < 0 || X >= l.w || Y >= l.h) continue;
            color &p = pixel(l, X, Y);
            double d = sd(x, y);
            // drop shadow, then a cool glow, then the dark outline, then the metal
            double ds = sd(x - sombra, y - sombra);
            // Reading the field up and to the left moves the shadow down and to the right. It
            // deepens from nothing at 6% of the height outside the letter to 70% at 3% inside.
            p = p * (1.0 - 0.7 * suave(alto * 0.06, -alto * 0.03, ds));
            if (d > 0) sumar(p, rgb(0.25, 0.5, 1.0), 0.5 * exp(-d / (alto * 0.08)));
            // The outline is filled right across the letter's inside as well; the metal painted
            // afterwards covers all but the rim.
            fundir(p, rgb(0.02, 0.02, 0.07), limitar(contorno_px + 0.5 - d, 0, 1));
            double cubre = limitar(0.5 - d, 0, 1);
            if (cubre <= 0) continue;
            // The field grows outwards, so its gradient points away from the letter's body and
            // gives the direction in which the bevel faces.
            double gx = (sd(x + 1, y) - sd(x - 1, y)) * 0.5, gy = (sd(x, y + 1) - sd(x, y - 1)) * 0.5;
            double gl = sqrt(gx * gx + gy * gy);
            if (gl > 0) { gx /= gl; gy /= gl; }
            double dentro = -d;
            // The slope falls from 1.5 at the edge to 0 at the bevel's depth; further in, the face
            // is flat and the normal looks straight out.
            double pend = dentro < bisel ? 1.5 * (1 - dentro / bisel) : 0;
            double nx = gx * pend, ny = gy * pend, nz = 1;
            normalizar3(nx, ny, nz);
            // The tilt of the bevel shifts the place in the mirrored landscape, so upper edges
            // reflect more sky and lower ones more ground.
            double tt = (Y + 0.5 - y0) / alto + ny * 0.55;
            color c = cromo(tt);
            double lam = nx * Lx + ny * Ly + nz * Lz;
            c = c * (0.45 + 0.75 * lam);
            sumar(c, rgb(1, 0.97, 0.9), pow(fmax(0.0, nx * hx + ny * hy + nz * hz), 24) * 0.8);
            // a fine bright ridge where the bevel meets the face
            sumar(c, rgb(1, 1, 1), 0.25 * exp(-pow((dentro - bisel) / 0.7, 2)) * (0.5 - 0.5 * (gx + gy) * 0.7));
            // Edge pixels mix with the dark outline laid down before, not with the bare
            // background.
            fundir(p, c, cubre);
        }
}

// Adds two crossed streaks and a small round core. Each streak decays slowly along one axis and
// quickly across the other; at a distance of largo it is down to about 6%, so the box ends just
// beyond. largo has to be above zero, since the falloffs divide by it.
void pintar_destello(lienzo &l, double x0, double y0, double largo, color c)
{
    int r = (int)largo + 2;
    for (int y = (int)y0 - r; y <= (int)y0 + r; y++)
        for (int x = (int)x0 - r; x <= (int)x0 + r; x++) {
            if (x < 0 || y < 0 || x >= l.w || y >= l.h) continue;
            double dx = fabs(x + 0.5 - x0), dy = fabs(y + 0.5 - y0);
            double k = exp(-dx / (largo * 0.35)) * exp(-dy * 1.6) + exp(-dy / (largo * 0.35)) * exp(-dx * 1.6);
            k += 0.8 * exp(-(dx * dx + dy * dy) / (largo * largo * 0.02));
            sumar(pixel(l, x, y), c, k);
        }
}
