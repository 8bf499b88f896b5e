// Air enemies: light fighters (classes 0..11) and heavy gunships and bombers (12..19).
// All face down: nose at the bottom of the sprite, engines and exhaust at the top.
#include <math.h>

#include "comun/paleta.h"
#include "diseno.h"
#include "piezas.h"

// One light fighter, in fractions of the sprite so a design reads at any size.
struct caza {
    // A ramp and a position on it, 0 dark to 1 light; the next line does the same for wings and
    // tail planes.
    int rampa_casco; float t_casco;
    int rampa_ala; float t_ala;
    // Tints the wing tips strongly and the spine more lightly.
    color acento;
    float fus_w;                // fuselage half width, fraction of the width
    float y0, y1;               // fuselage tail and nose, fractions of the height
    std::vector<punto> ala;     // left half of the main wing
    std::vector<punto> cola;    // left half of the tail planes (may be empty)
    // With 1 engine a single nozzle sits on the axis and motor_dx is not read; with 2, it is the
    // distance of each pod from the axis, as a fraction of the width.
    int motores; float motor_dx;
    float cab_y;                // cockpit centre
    // Adds a red lamp near each wing tip, the two flashing in turn.
    bool luces_punta;
    bool canones;
};

static void dibujar_caza(tela &l, const caza &c, int frame)
{
    // Leaves a one-pixel margin all round. On a sprite 32 wide, W is 30, so fraction 0 falls at 1
    // and fraction 1 at 31, while 0.5 falls at 16, exactly on the axis.
    float W = l.w - 2.0f, H = l.h - 2.0f, eje = l.w / 2.0f;
    auto P = [&](punto p) { return punto{1 + p.x * W, 1 + p.y * H}; };
    // Turns a half outline from design fractions into pixels, ready to be mirrored about eje.
    auto mitad = [&](const std::vector<punto> &v) {
        std::vector<punto> r;
        for (punto p : v) r.push_back(P(p));
        return r;
    };
    color casco = R(c.rampa_casco, c.t_casco), alas = R(c.rampa_ala, c.t_ala);
    if (!c.cola.empty()) pintar(l, forma_simetrica(l, mitad(c.cola), eje), alas, 0.5f, 1.5f, BISEL, 1.5f);
    forma ala = forma_simetrica(l, mitad(c.ala), eje);
    pintar(l, ala, alas, 0, 2.2f, BISEL, 2.0f);
    // Wing tips in the squadron colour.
    forma puntas = forma_rect(l, 0, 0, 1 + W * 0.16f, l.h);
    // The two edge strips are joined and then cut with the wing shape, so the tint follows the
    // wing. At 32 wide they cover x up to 5.8 and from 26.2.
    forma_unir(puntas, forma_rect(l, l.w - 1 - W * 0.16f, 0, l.w, l.h));
    forma_cortar(puntas, ala);
    tenir_color(l, puntas, c.acento, 0.75f);
    if (c.canones) {
        // The barrels stand 22% of W either side of the axis.
        float x = W * 0.22f;
        for (int s = -1; s <= 1; s += 2)
            pintar(l, forma_trazo(l, eje + s * x, 1 + H * 0.45f, eje + s * x, 1 + H * 0.78f, 1.6f),
                   R(RAMPA_GRIS, 0.4), 2.5f, 1, DOMO, 0.8f, 0.6f);
    }
    // Half width of the fuselage in pixels; pods, nozzles, spine and cockpit take their widths
    // from it, so one number slims the whole craft.
    float fw = c.fus_w * W;
    if (c.motores == 2) {
        float dx = c.motor_dx * W, ry = H * 0.22f;
        for (int s = -1; s <= 1; s += 2) {
            float x = eje + s * dx;
            // The centre lies ry + 1 below the tail line, so the pod starts one pixel under it.
            // Pods are drawn before the fuselage.
            pintar(l, forma_elipse(l, x, 1 + H * c.y0 + ry + 1, fw * 0.62f, ry), escala(casco, 0.9f), 1.5f, 3,
                   DOMO, fw * 0.6f, 0.35f);
            tobera(l, x, 1 + H * c.y0 + 1.5f, fw * 0.5f, H * 0.12f, frame);
        }
    }
    float y0 = 1 + H * c.y0, y1 = 1 + H * c.y1;
    // Left half from tail to nose: 60% of the half width at the tail, full width from 18% to 62%
    // of the length, then a taper that ends 0.6 pixels from the axis for a slightly blunt nose.
    std::vector<punto> fus = {{eje - fw * 0.6f, y0}, {eje - fw, y0 + (y1 - y0) * 0.18f},
                              {eje - fw, y0 + (y1 - y0) * 0.62f}, {eje - fw * 0.45f, y1 - (y1 - y0) * 0.1f},
                              {eje - 0.6f, y1}};
    pintar(l, forma_simetrica(l, fus, eje), casco, 2, 4, DOMO, fw, 0.4f);
    // A stripe of the squadron colour along the spine, behind the cockpit.
    forma lomo = forma_rect(l, eje - fw * 0.3f, y0 + 1, eje + fw * 0.3f, 1 + H * c.cab_y - 2);
    // The stripe is not cut to the hull. It stays inside because its half width is 0.3 of fw,
    // against 0.6 at the tail, and it ends before the nose taper in the designs below; a much
    // lower cockpit would need a check here.
    tenir_color(l, lomo, c.acento, 0.5f);
    // The added constants keep the cockpit visible on very small sprites.
    float cab_ry = H * 0.09f + 0.8f, cab_rx = fw * 0.55f + 0.3f;
    pintar(l, forma_elipse(l, eje, 1 + H * c.cab_y, cab_rx, cab_ry), R(RAMPA_ORO, 0.55), 5.5f, 1.5f, DOMO,
           cab_rx, 0.9f);
    // The single nozzle goes on after the fuselage, since it sits on the hull itself; twin nozzles
    // were drawn with their pods.
    if (c.motores == 1) tobera(l, eje, y0 + 1.5f, fw * 0.75f, H * 0.14f, frame);
    if (c.luces_punta) {
        // The left lamp is lit on frames 0 and 2 and the right one on 1 and 3, so they swap at
        // every frame.
        bool on = frame == 0 || frame == 2;
        luz(l, 1 + W * 0.07f, 1 + H * 0.5f, 1.1f, rgb(255, 60, 40), on);
        luz(l, l.w - 1 - W * 0.07f, 1 + H * 0.5f, 1.1f, rgb(255, 60, 40), !on);
    }
}

// Quad-rotor drone: round body, a red eye, four small spinning rotors.
static void dibujar_dron(tela &l, int frame)
{
    // The arm length comes from the width for both directions, so the cross stays square even on a
    // sprite that is not.
    float c = l.w / 2.0f, cy = l.h / 2.0f, d = l.w * 0.3f;
    forma brazos = forma_trazo(l, c - d, cy - d, c + d, cy + d, 2.2f);
    forma_unir(brazos, forma_trazo(l, c + d, cy - d, c - d, cy + d, 2.2f));
    pintar(l, brazos, R(RAMPA_GRIS, 0.45), 1, 1, DOMO, 1.1f);
    for (int i = 0; i < 4; i++) {
        // Bit 0 of i picks left or right and bit 1 top or bottom, giving the four arm ends.
        float x = c + ((i & 1) ? d : -d), y = cy + ((i & 2) ? d : -d);
        pintar(l, forma_elipse(l, x, y, 2.2f, 2.2f), R(RAMPA_GRIS, 0.3), 2, 1, DOMO, 1.5f);
        // A step of 0.785 is 45 degrees, so four frames make 180, after which a two-bladed rotor
        // looks the same and the loop closes without a jump. The 0.6 per rotor keeps the four out
        // of step.
        rotor(l, x, y, l.w * 0.19f, 2, frame * 0.785f + i * 0.6f, 1.3f);
    }
    pintar(l, forma_elipse(l, c, cy, l.w * 0.22f, l.h * 0.24f), R(RAMPA_ROJO, 0.5), 3, 4, DOMO, 4, 0.5f);
    // The glow level is read from a table by frame, so frame must be 0 to 3.
    nucleo(l, c, cy + l.h * 0.07f, 2.2f, rgb(255, 240, 160), rgb(255, 60, 20), parpadeo[frame]);
}

// Gunship helicopter: body, tail boom up, stub wings with pods, main rotor on top.
static void dibujar_helicoptero(tela &l, int frame, int rampa_id, int rotores)
{
    // Unlike the fighters, positions here are fractions of the full sprite, with no margin taken
    // off.
    float W = l.w, H = l.h, c = W / 2;
    color casco = R(rampa_id, 0.5);
    // The boom runs down to 55% of the height so that its lower end lies under the body drawn
    // later.
    pintar(l, forma_trazo(l, c, H * 0.1f, c, H * 0.55f, W * 0.09f), escala(casco, 0.9f), 1, 2, DOMO, 2);
    // Two points are enough for the tailplane: mirrored, they make a bar 36% of the width across.
    pintar(l, forma_simetrica(l, {{c - W * 0.18f, H * 0.08f}, {c - W * 0.18f, H * 0.14f}}, c), casco, 1.5f, 1,
           BISEL, 1);
    // Stub wings with rocket pods.
    pintar(l, forma_rect(l, W * 0.12f, H * 0.5f, W * 0.88f, H * 0.58f), escala(casco, 0.8f), 1, 1.5f, BISEL, 1.5f);
    for (int s = -1; s <= 1; s += 2) {
        float x = c + s * W * 0.32f;
        pintar(l, forma_trazo(l, x, H * 0.46f, x, H * 0.7f, W * 0.1f), R(RAMPA_GRIS, 0.35), 2, 2, DOMO, 2, 0.5f);
        // Both pod lamps light together, on even frames.
        luz(l, x, H * 0.71f, 1.2f, rgb(255, 140, 40), frame % 2 == 0);
    }
    // Two rotors need a long hull, from 8% to 92% of the height. Any other count gets a body
    // starting at 32%, which leaves the boom in view, with a tail rotor at its end.
    if (rotores == 2) {
        pintar(l, forma_elipse(l, c, H * 0.5f, W * 0.2f, H * 0.42f), casco, 2, 6, DOMO, W * 0.18f, 0.4f);
    } else {
        pintar(l, forma_elipse(l, c, H * 0.62f, W * 0.18f, H * 0.3f), casco, 2, 6, DOMO, W * 0.16f, 0.4f);
        // Tail rotor at the end of the boom.
        pintar(l, forma_trazo(l, c - W * 0.1f, H * 0.12f, c + W * 0.1f, H * 0.12f, 1.5f), R(RAMPA_GRIS, 0.6), 3,
               1, DOMO, 1);
    }
    pintar(l, forma_elipse(l, c, H * 0.82f, W * 0.1f, H * 0.07f), R(RAMPA_ORO, 0.55), 7, 2, DOMO, 2.5f, 0.9f);
    pintar(l, forma_rect(l, c - 1, H * 0.9f, c + 1, H * 0.97f), R(RAMPA_GRIS, 0.4), 6, 1, DOMO, 1, 0.5f);
    tobera(l, c - W * 0.1f, H * 0.42f, 2, 3, frame);
    tobera(l, c + W * 0.1f, H * 0.42f, 2, 3, frame);
    // Main rotors come last so that they lie over the hull and cockpit.
    if (rotores == 2) {
        rotor(l, c, H * 0.24f, W * 0.42f, 3, frame * 0.524f, 2.2f);
        // The minus sign turns the rear-to-front pair in opposite directions, and 0.5 offsets
        // their blades. Four steps of 0.524 make 120 degrees, a full cycle for three blades.
        rotor(l, c, H * 0.72f, W * 0.42f, 3, -frame * 0.524f + 0.5f, 2.2f);
    } else {
        // Four blades repeat every 90 degrees, hence 22.5 per frame; changing the blade count
        // means changing the step too.
        rotor(l, c, H * 0.55f, W * 0.47f, 4, frame * 0.3927f, 2.4f);
    }
}

// Jet bomber: wide swept wing, engines on the trailing edge.
static void dibujar_bombardero(tela &l, int frame, int rampa_id, int motores, bool ala_volante)
{
    float W = l.w - 2, H = l.h - 2, c = l.w / 2.0f;
    color casco = R(rampa_id, 0.5), ala = R(rampa_id, 0.38);
    std::vector<punto> mitad;
    // Both outlines start and end on the axis, so the mirrored halves meet. The flying wing has a
    // notched edge toward the nose; the other is a plain tapered wing.
    if (ala_volante)
        mitad = {{c, 1 + H * 0.18f}, {1 + W * 0.02f, 1 + H * 0.52f}, {1 + W * 0.06f, 1 + H * 0.66f},
                 {1 + W * 0.2f, 1 + H * 0.55f}, {1 + W * 0.33f, 1 + H * 0.66f}, {c - W * 0.08f, 1 + H * 0.6f},
                 {c, 1 + H * 0.98f}};
    else
        mitad = {{c, 1 + H * 0.3f}, {1 + W * 0.02f, 1 + H * 0.34f}, {1 + W * 0.02f, 1 + H * 0.48f},
                 {c, 1 + H * 0.68f}};
    forma f = forma_simetrica(l, mitad, c);
    pintar(l, f, ala, 0, 3, BISEL, 3);
    forma banda = forma_rect(l, 0, 1 + H * 0.36f, l.w, 1 + H * 0.42f);
    // Cutting the band with the wing keeps the red off the transparent background.
    forma_cortar(banda, f);
    tenir_color(l, banda, R(RAMPA_ROJO, 0.55), 0.6f);
    for (int i = 0; i < motores; i++) {
        // Engines are spaced evenly about the axis: 4 of them on the plain wing sit at 0.2, 0.4,
        // 0.6 and 0.8 of W.
        float x = 1 + W * (0.5f + (i - (motores - 1) / 2.0f) * (ala_volante ? 0.16f : 0.2f));
        // With an odd count the middle engine would fall on the centre body, so it is left out: 5
        // draws 4.
        if (motores % 2 && i == motores / 2) continue;
        // On the flying wing the engines follow the sweep, sitting lower the farther out they are:
        // with 4, the inner pair is at about 0.26 of H and the outer at 0.33. The plain wing keeps
        // them level.
        float y = 1 + H * (ala_volante ? 0.22f + fabsf(x - c) / W * 0.45f : 0.24f);
        pintar(l, forma_elipse(l, x, y + H * 0.1f, W * 0.045f + 0.5f, H * 0.12f), R(RAMPA_GRIS, 0.45), 2, 3,
               DOMO, 2, 0.5f);
        // Adding i puts neighbouring flames out of step; the mask wraps the sum back to 0..3.
        tobera(l, x, y, W * 0.035f + 0.6f, H * 0.07f, (frame + i) & 3);
    }
    // The centre body goes on after wing and engines. Only the plain wing gets a tailplane as
    // well.
    if (!ala_volante) {
        pintar(l, forma_simetrica(l, {{c - W * 0.07f, 1 + H * 0.05f}, {c - W * 0.09f, 1 + H * 0.3f},
                                      {c - W * 0.08f, 1 + H * 0.85f}, {c - 1, 1 + H}}, c),
               casco, 2, 5, DOMO, W * 0.08f, 0.4f);
        pintar(l, forma_simetrica(l, {{c - W * 0.2f, 1 + H * 0.04f}, {c - W * 0.2f, 1 + H * 0.1f},
                                      {c - 1, 1 + H * 0.16f}}, c),
               ala, 1.5f, 1, BISEL, 1);
    } else {
        pintar(l, forma_simetrica(l, {{c - W * 0.08f, 1 + H * 0.25f}, {c - W * 0.08f, 1 + H * 0.8f},
                                      {c - 1, 1 + H * 0.97f}}, c),
               casco, 2, 4, DOMO, W * 0.07f, 0.4f);
    }
    pintar(l, forma_elipse(l, c, 1 + H * 0.78f, W * 0.045f + 0.5f, H * 0.07f), R(RAMPA_ORO, 0.55), 6.5f, 1.5f,
           DOMO, 2, 0.9f);
    // Lit for two frames and dark for two, so these lamps swap half as often as a fighter's.
    bool on = frame < 2;
    // The height follows the wing shape: the tip edge spans 0.52 to 0.66 of H on the flying wing
    // and 0.34 to 0.48 on the plain one.
    luz(l, 2 + W * 0.03f, 1 + H * (ala_volante ? 0.56f : 0.42f), 1.2f, rgb(255, 60, 40), on);
    luz(l, l.w - 2 - W * 0.03f, 1 + H * (ala_volante ? 0.56f : 0.42f), 1.2f, rgb(255, 60, 40), !on);
}

// Hover gunship: armoured hull on ducted fans with turrets.
static void dibujar_canonera(tela &l, int frame, int rampa_id, int ventiladores, int torretas)
{
    float W = l.w, H = l.h, c = W / 2;
    color casco = R(rampa_id, 0.48);
    // Four fans are a little smaller than two. Any count other than 4 uses the two-fan layout, so
    // only 2 and 4 make sense.
    float rv = W * (ventiladores == 4 ? 0.15f : 0.17f);
    for (int i = 0; i < ventiladores; i++) {
        // Places the fan's rim 1.5 pixels inside the edge. Bit 0 of i picks the side; bit 1 picks
        // top or bottom, but only with four fans.
        float x = (i & 1) ? W - rv - 1.5f : rv + 1.5f;
        float y = ventiladores == 4 ? ((i & 2) ? H - rv - 1.5f : rv + 1.5f) : H * 0.45f;
        // Each arm runs to the middle of the craft, and the hull drawn afterwards covers its inner
        // end.
        pintar(l, forma_trazo(l, x, y, c, H * 0.5f, rv * 0.6f), escala(casco, 0.8f), 1, 2, DOMO, 2);
        ventilador(l, x, y, rv, frame + i);
    }
    std::vector<punto> mitad = {{c - W * 0.16f, H * 0.06f}, {c - W * 0.28f, H * 0.2f}, {c - W * 0.28f, H * 0.72f},
                                {c - W * 0.14f, H * 0.95f}};
    forma f = forma_simetrica(l, mitad, c);
    pintar(l, f, casco, 2, 5, BISEL, 4, 0.4f);
    // Two thin seams across the hull, each 2% of the height, cut to its outline before toning.
    forma placas = forma_rect(l, 0, H * 0.33f, W, H * 0.35f);
    forma_unir(placas, forma_rect(l, 0, H * 0.62f, W, H * 0.64f));
    forma_cortar(placas, f);
    tenir(l, placas, 0.65f);
    forma franja = forma_rect(l, c - W * 0.28f, H * 0.75f, c + W * 0.28f, H * 0.8f);
    // The stripe is as wide as the hull at its widest, but the hull already narrows from 72% of
    // the height, so without this cut the corners would stick out.
    forma_cortar(franja, f);
    tenir_color(l, franja, R(RAMPA_AMARILLO, 0.45), 0.7f);
    tobera(l, c - W * 0.1f, H * 0.08f, W * 0.05f + 0.6f, H * 0.07f, frame);
    // One frame ahead of the left nozzle, so the two flames differ; the mask turns 3 + 1 into 0.
    tobera(l, c + W * 0.1f, H * 0.08f, W * 0.05f + 0.6f, H * 0.07f, (frame + 1) & 3);
    // One turret sits in the middle; any other count gives two, one behind the other. They use a
    // lighter step of the hull's own ramp to stand out from it.
    if (torretas == 1) torreta(l, c, H * 0.5f, W * 0.12f, 2, H * 0.22f, R(rampa_id, 0.62), 7);
    else {
        torreta(l, c, H * 0.32f, W * 0.1f, 1, H * 0.12f, R(rampa_id, 0.62), 7);
        torreta(l, c, H * 0.62f, W * 0.11f, 2, H * 0.16f, R(rampa_id, 0.62), 7);
    }
    // The two nose lamps take turns, right on even frames and left on odd ones.
    luz(l, c - W * 0.22f, H * 0.88f, 1.3f, rgb(255, 70, 40), frame & 1);
    luz(l, c + W * 0.22f, H * 0.88f, 1.3f, rgb(255, 70, 40), !(frame & 1));
}

static color acento_rojo() { return R(RAMPA_ROJO, 0.6); }

// Picks the design by class. Cases that break only fill in c, and the shared fighter drawing at
// the end uses it; cases that return have drawn the whole sprite themselves.
void dibujar_aire(tela &l, int clase, int frame)
{
    caza c;
    // Defaults for what the cases may leave alone. Both ramps, their positions and the main wing
    // have no default, so a new fighter case must set all five.
    c.acento = acento_rojo();
    c.cola.clear();
    c.motores = 1;
    // Good only for one engine: a twin-engined design must set it, or both pods land on the axis.
    c.motor_dx = 0;
    c.luces_punta = false;
    c.canones = false;
    c.fus_w = 0.12f;
    c.y0 = 0.1f;
    c.y1 = 1.0f;
    c.cab_y = 0.62f;
    switch (clase) {
    case 0:  // Dart: small delta scout, gold wings
        c.rampa_casco = RAMPA_GRIS; c.t_casco = 0.62f; c.rampa_ala = RAMPA_ORO; c.t_ala = 0.55f;
        // Wing outlines start and end at x = 0.5, the axis, so the mirrored halves join without a
        // gap. y grows toward the nose.
        c.ala = {{0.5f, 0.3f}, {0.04f, 0.7f}, {0.08f, 0.8f}, {0.5f, 0.72f}};
        break;
    case 1:  // Wasp: forward-swept, yellow and black
        c.rampa_casco = RAMPA_GRIS; c.t_casco = 0.3f; c.rampa_ala = RAMPA_AMARILLO; c.t_ala = 0.4f;
        c.acento = R(RAMPA_GRIS, 0.2);
        // The tip, at y 0.66 to 0.76, lies nearer the nose than the root at 0.38 to 0.6, which
        // makes the sweep point forward.
        c.ala = {{0.5f, 0.38f}, {0.03f, 0.66f}, {0.05f, 0.76f}, {0.5f, 0.6f}};
        c.cola = {{0.5f, 0.12f}, {0.28f, 0.14f}, {0.3f, 0.22f}, {0.5f, 0.26f}};
        break;
    case 2:  // Kestrel: swept-back, rust
        c.rampa_casco = RAMPA_OXIDO; c.t_casco = 0.55f; c.rampa_ala = RAMPA_OXIDO; c.t_ala = 0.42f;
        c.acento = R(RAMPA_GRIS, 0.85);
        // The reverse of the class above: the tip at y 0.22 to 0.34 lies toward the tail.
        c.ala = {{0.5f, 0.42f}, {0.03f, 0.22f}, {0.02f, 0.34f}, {0.5f, 0.78f}};
        break;
    case 3:  // Moth: straight wide wing, twin engines, green wings
        c.rampa_casco = RAMPA_OLIVA; c.t_casco = 0.55f; c.rampa_ala = RAMPA_VERDE; c.t_ala = 0.5f;
        c.ala = {{0.5f, 0.35f}, {0.01f, 0.4f}, {0.01f, 0.62f}, {0.5f, 0.66f}};
        c.motores = 2; c.motor_dx = 0.22f; c.fus_w = 0.1f; c.y0 = 0.12f;
        break;
    case 4:  // Hornet: twin-boom with a tail bar
        c.rampa_casco = RAMPA_ROJO; c.t_casco = 0.45f; c.rampa_ala = RAMPA_GRIS; c.t_ala = 0.55f;
        c.ala = {{0.5f, 0.45f}, {0.04f, 0.48f}, {0.04f, 0.64f}, {0.5f, 0.7f}};
        c.cola = {{0.5f, 0.12f}, {0.2f, 0.12f}, {0.2f, 0.2f}, {0.5f, 0.2f}};
        c.motores = 2; c.motor_dx = 0.28f; c.fus_w = 0.11f; c.y0 = 0.1f; c.canones = true;
        break;
    case 6:  // Needle: long interceptor, rear wings and nose canards
        c.rampa_casco = RAMPA_GRIS; c.t_casco = 0.78f; c.rampa_ala = RAMPA_ROJO; c.t_ala = 0.45f;
        c.ala = {{0.5f, 0.14f}, {0.04f, 0.34f}, {0.08f, 0.42f}, {0.5f, 0.4f}};
        // cola holds the canards here: y 0.66 to 0.8 is near the nose, not the tail.
        c.cola = {{0.5f, 0.66f}, {0.22f, 0.76f}, {0.26f, 0.8f}, {0.5f, 0.78f}};
        c.fus_w = 0.15f; c.y0 = 0.07f; c.cab_y = 0.55f;
        break;
    case 7:  // Raven: dark purple bat wing
        c.rampa_casco = RAMPA_PURPURA; c.t_casco = 0.35f; c.rampa_ala = RAMPA_PURPURA; c.t_ala = 0.25f;
        c.acento = R(RAMPA_MAGENTA, 0.55);
        // The points from the second on zigzag between y 0.6 and 0.8, giving the scalloped edge
        // toward the nose.
        c.ala = {{0.5f, 0.22f}, {0.01f, 0.42f}, {0.05f, 0.72f}, {0.17f, 0.6f}, {0.28f, 0.74f}, {0.38f, 0.62f},
                 {0.5f, 0.8f}};
        c.luces_punta = true;
        break;
    case 8:  // Viper: delta with canards, green-grey
        c.rampa_casco = RAMPA_VERDEGRIS; c.t_casco = 0.55f; c.rampa_ala = RAMPA_VERDEGRIS; c.t_ala = 0.4f;
        c.ala = {{0.5f, 0.16f}, {0.03f, 0.58f}, {0.05f, 0.66f}, {0.5f, 0.6f}};
        c.cola = {{0.5f, 0.68f}, {0.25f, 0.74f}, {0.27f, 0.8f}, {0.5f, 0.8f}};
        c.fus_w = 0.11f; c.canones = true;
        break;
    case 9:  // Falcon: swept wing, twin engines and twin tails
        c.rampa_casco = RAMPA_GRIS; c.t_casco = 0.55f; c.rampa_ala = RAMPA_ACERO; c.t_ala = 0.6f;
        c.ala = {{0.5f, 0.32f}, {0.02f, 0.5f}, {0.03f, 0.6f}, {0.5f, 0.7f}};
        c.cola = {{0.5f, 0.08f}, {0.15f, 0.1f}, {0.17f, 0.2f}, {0.5f, 0.3f}};
        // motor_dx equals fus_w, so the pods are centred on the hull's edge and their inner halves
        // go under it.
        c.motores = 2; c.motor_dx = 0.12f; c.fus_w = 0.12f; c.y0 = 0.1f;
        break;
    case 10:  // Talon: heavy forward-swept, sand with red
        c.rampa_casco = RAMPA_ARENA; c.t_casco = 0.45f; c.rampa_ala = RAMPA_ARENA; c.t_ala = 0.32f;
        c.ala = {{0.5f, 0.3f}, {0.02f, 0.62f}, {0.05f, 0.75f}, {0.5f, 0.55f}};
        c.cola = {{0.5f, 0.1f}, {0.22f, 0.1f}, {0.25f, 0.2f}, {0.5f, 0.24f}};
        c.motores = 2; c.motor_dx = 0.13f; c.fus_w = 0.13f; c.canones = true;
        break;
    case 11:  // Lancer: the elite interceptor, big red delta with tip lights
        c.rampa_casco = RAMPA_ROJO; c.t_casco = 0.5f; c.rampa_ala = RAMPA_ROJO; c.t_ala = 0.35f;
        c.acento = R(RAMPA_ORO, 0.6);
        c.ala = {{0.5f, 0.12f}, {0.02f, 0.6f}, {0.02f, 0.72f}, {0.16f, 0.66f}, {0.5f, 0.72f}};
        c.cola = {{0.5f, 0.7f}, {0.3f, 0.78f}, {0.32f, 0.83f}, {0.5f, 0.82f}};
        c.motores = 2; c.motor_dx = 0.1f; c.fus_w = 0.12f; c.luces_punta = true; c.canones = true;
        break;
    case 5: dibujar_dron(l, frame); return;
    case 12: dibujar_helicoptero(l, frame, RAMPA_OLIVA, 1); return;
    case 13: dibujar_bombardero(l, frame, RAMPA_GRIS, 4, false); return;
    case 14: dibujar_helicoptero(l, frame, RAMPA_VERDEGRIS, 2); return;
    // The last two numbers are fans, then turrets.
    case 15: dibujar_canonera(l, frame, RAMPA_GRIS, 2, 2); return;
    case 16: dibujar_bombardero(l, frame, RAMPA_PURPURA, 4, true); return;
    case 17: dibujar_canonera(l, frame, RAMPA_OXIDO, 4, 1); return;
    // For bombers the number is the engine count and the flag picks the flying wing.
    case 18: dibujar_bombardero(l, frame, RAMPA_OLIVA, 6, false); return;
    case 19: dibujar_canonera(l, frame, RAMPA_ROJO, 4, 2); return;
    // An unknown class leaves the canvas as it was.
    default: return;
    }
    dibujar_caza(l, c, frame);
}
