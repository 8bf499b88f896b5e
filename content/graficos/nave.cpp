// The player's ship: a blue-cyan fighter seen from above, nose up, in three frames
// (banking left, level, banking right).
#include "graficos/graficos.h"

#include <math.h>

static bool en_poligono(const double *p, int n, double x, double y)
{
    bool dentro = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        double xi = p[i * 2], yi = p[i * 2 + 1], xj = p[j * 2], yj = p[j * 2 + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) dentro = !dentro;
    }
    return dentro;
}

static bool en_elipse(double x, double y, double cx, double cy, double rx, double ry)
{
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1;
}

// Right half of the wing (the left one mirrors it), ship units: the ship spans -19..19.
static const double ala[] = {1, -5, 9, 1, 17, 8, 18.5, 13, 15, 13, 5, 10.5, 1, 10};
static const double franja[] = {6, -0.5, 9, 1, 16.5, 7.5, 15.8, 8.7, 8.2, 3, 5.6, 1.8};

void dibujar_nave_lienzo(lienzo &l, double cx, double cy, double escala, int inclinacion)
{
    // Banking foreshortens the lower wing more than the raised one.
    double k_izq = 1, k_der = 1;
    if (inclinacion < 0) { k_izq = 0.66; k_der = 0.9; }
    if (inclinacion > 0) { k_izq = 0.9; k_der = 0.66; }
    double corrimiento = inclinacion * 1.0;   // the fuselage slides towards the turn
    auto nave_u = [=](double x) {
        double u = (x - cx) / escala - corrimiento;
        return u < 0 ? u / k_izq : u / k_der;
    };
    auto nave_v = [=](double y) { return (y - cy) / escala; };
    int x0 = (int)(cx - 20 * escala) - 1, x1 = (int)(cx + 20 * escala) + 1;
    int y0 = (int)(cy - 20 * escala) - 1, y1 = (int)(cy + 20 * escala) + 1;
    int radio = (int)lround(1.6 * escala);
    if (radio < 1) radio = 1;
    // The raised wing catches the light from the top left.
    double luz_izq = inclinacion > 0 ? 0.12 : (inclinacion < 0 ? -0.1 : 0);
    double luz_der = inclinacion < 0 ? 0.08 : (inclinacion > 0 ? -0.14 : 0);

    for (int lado = -1; lado <= 1; lado += 2) {
        double extra = lado < 0 ? luz_izq : luz_der;
        auto en_ala = [=](double x, double y) {
            double u = nave_u(x) * lado, v = nave_v(y);
            return u > 0 && en_poligono(ala, 7, u, v);
        };
        pieza_relieve(l, x0, y0, x1, y1, en_ala, RAMPA_ACERO, 0.12 + extra, 0.82 + extra, radio * 2);
        auto en_franja = [=](double x, double y) {
            double u = nave_u(x) * lado, v = nave_v(y);
            return u > 0 && en_poligono(franja, 6, u, v);
        };
        pieza_relieve(l, x0, y0, x1, y1, en_franja, RAMPA_CASCO, 0.35 + extra, 0.9 + extra, radio);
        // Wing-tip cannon.
        auto en_canon = [=](double x, double y) {
            double u = nave_u(x) * lado, v = nave_v(y);
            return u > 15.6 && u < 18.2 && v > 2 && v < 14;
        };
        pieza_relieve(l, x0, y0, x1, y1, en_canon, RAMPA_GRIS, 0.25 + extra, 0.9 + extra, radio);
        // Engine nacelle with its exhaust.
        auto en_motor = [=](double x, double y) {
            double u = nave_u(x) * lado, v = nave_v(y);
            return en_elipse(u, v, 5.2, 9.5, 3.1, 7.5) && v < 16.5;
        };
        pieza_relieve(l, x0, y0, x1, y1, en_motor, RAMPA_GRIS, 0.2 + extra, 0.85 + extra, radio * 2);
        double tobera_x = cx + (corrimiento + lado * 5.2 * (lado < 0 ? k_izq : k_der)) * escala;
        brillo_radial(l, tobera_x, cy + 16.6 * escala, 2.5 * escala, 2.8 * escala, RAMPA_FUEGO, 0.55, 1.0f);
        brillo_radial(l, tobera_x, cy + 16.8 * escala, 1.4 * escala, 1.6 * escala, RAMPA_AMARILLO, 0.6, 1.0f);
    }
    auto en_fuselaje = [=](double x, double y) {
        double u = nave_u(x), v = nave_v(y);
        if (v < -19 || v > 15) return false;
        // Teardrop: pointed nose, widest behind the cockpit.
        double t = (v + 19) / 34.0;
        double ancho = 5.2 * pow(sin(t * M_PI * 0.92 + 0.08), 0.75) * (v < -8 ? (v + 19) / 11.0 * 0.7 + 0.3 : 1);
        return fabs(u) < ancho;
    };
    pieza_relieve(l, x0, y0, x1, y1, en_fuselaje, RAMPA_CASCO, 0.18, 0.98, radio * 2);
    // Nose gun.
    auto en_punta = [=](double x, double y) {
        double u = nave_u(x), v = nave_v(y);
        return fabs(u) < 0.7 && v > -19.2 && v < -15;
    };
    pieza_relieve(l, x0, y0, x1, y1, en_punta, RAMPA_GRIS, 0.5, 1.0, 1);
    // Canopy: dark glass with a highlight towards the light.
    auto en_cabina = [=](double x, double y) { return en_elipse(nave_u(x), nave_v(y), 0, -5.5, 2.5, 5.2); };
    pieza_relieve(l, x0, y0, x1, y1, en_cabina, RAMPA_AGUA, 0.05, 0.75, radio);
    brillo_radial(l, cx + (corrimiento - 0.9) * escala, cy - 7.5 * escala, 1.1 * escala, 2.0 * escala,
                  RAMPA_CIAN, 0.7, 0.9f);
    // Spine and tail fin.
    auto en_aleta = [=](double x, double y) {
        double u = nave_u(x), v = nave_v(y);
        return fabs(u) < 0.9 && v > 3 && v < 16;
    };
    pieza_relieve(l, x0, y0, x1, y1, en_aleta, RAMPA_ACERO, 0.3, 0.95, 1);
    // Navigation lights: red on the left tip, green on the right.
    brillo_radial(l, cx + (corrimiento - 16.9 * k_izq) * escala, cy + 1.5 * escala, 1.3 * escala, 1.3 * escala,
                  RAMPA_ROJO, 0.6, 1.0f);
    brillo_radial(l, cx + (corrimiento + 16.9 * k_der) * escala, cy + 1.5 * escala, 1.3 * escala, 1.3 * escala,
                  RAMPA_VERDE, 0.6, 1.0f);
}

void hacer_nave()
{
    for (int i = 0; i < 3; i++) {
        lienzo l;
        crear_lienzo(l, 40, 40);
        dibujar_nave_lienzo(l, 20, 20, 0.98, i - 1);
        BITMAP *b = sprite_de_lienzo(l, true);
        guardar_sprite(spr_nave(i).c_str(), b);
        destroy_bitmap(b);
    }
}
