// The shop's rules: paging over the goods on sale, the texts of a good, the buttons, buying and
// selling.
#include <gtest/gtest.h>
#include <limits.h>

#include <string>

#include "menus/tienda.h"
#include "startup/definiciones.h"
#include "tests/menus/falsos.h"
#include "tests/menus/traduccion_ayuda.h"

namespace {

// Bombs 3 for 100 (at most 5), repair 100 for 50, weapon 3 10 rounds for 300 (at most 30),
// weapon 5 20 rounds for 1001 (at most 100); nothing else on sale. 1000 money, 100 energy.
void tienda_base()
{
    // Both tables are globals shared by all the tests, so every weapon is put back to a blank
    // entry before the two on sale are filled in. The price goes to -1 because paging shows a
    // weapon whose price is 0 or more; only a negative one keeps it off sale.
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++) {
        armas_jugador[k] = arma_jugador();
        armas_jugador[k].precio = -1;
        jugador.ammo[k] = 0;
    }
    jugador.bomba_especial.cantidad = 3;
    jugador.bomba_especial.precio = 100;
    jugador.max_ammo = 5;
    jugador.reparar.cantidad = 100;
    jugador.reparar.precio = 50;
    armas_jugador[3].precio = 300;
    armas_jugador[3].cant_ammo = 10;
    armas_jugador[3].cant_ammo_max = 30;
    armas_jugador[5].precio = 1001;
    armas_jugador[5].cant_ammo = 20;
    armas_jugador[5].cant_ammo_max = 100;
    jugador.dinero = 1000;
    jugador.bombas = 0;
    jugador.energia = 100;
    jugador.arma_actual = 0;
    // This must come after the loop, which empties the ammunition of every weapon, number 0
    // included.
    jugador.ammo[0] = 9999;
}

class Tienda : public ::testing::Test {
protected:
    // Runs before each TEST_F, so a test may change prices, units and money freely. It does not
    // run between the cases of a table or the blocks of one test: those call tienda_base
    // themselves when they need a fresh start.
    void SetUp() override { tienda_base(); }
};

TEST_F(Tienda, PaginaSoloPorLoQueEstaEnVenta)
{
    // From the bomb: the repair, the first weapon on sale, the next, round to the bomb.
    EXPECT_EQ(paginar_tienda(ARTICULO_BOMBA, 1), ARTICULO_REPARAR);
    // A weapon page is the weapon's own index in armas_jugador, so 3 means weapon 3: the step
    // passes over 0, 1 and 2, whose price is -1.
    EXPECT_EQ(paginar_tienda(ARTICULO_REPARAR, 1), 3);
    EXPECT_EQ(paginar_tienda(3, 1), 5);
    EXPECT_EQ(paginar_tienda(5, 1), ARTICULO_BOMBA);
    // Backwards: the bomb goes to the last weapon on sale.
    EXPECT_EQ(paginar_tienda(ARTICULO_BOMBA, -1), 5);
    EXPECT_EQ(paginar_tienda(5, -1), 3);
    EXPECT_EQ(paginar_tienda(3, -1), ARTICULO_REPARAR);
    EXPECT_EQ(paginar_tienda(ARTICULO_REPARAR, -1), ARTICULO_BOMBA);

    // The ends of the weapon table wrap to the bomb and back.
    armas_jugador[0].precio = 0;
    armas_jugador[14].precio = 10;
    // Weapon 0 is now the first on sale although it costs 0, so the step from the repair stops
    // there and no longer at weapon 3.
    EXPECT_EQ(paginar_tienda(ARTICULO_REPARAR, 1), 0);
    EXPECT_EQ(paginar_tienda(14, 1), ARTICULO_BOMBA);
    EXPECT_EQ(paginar_tienda(ARTICULO_BOMBA, -1), 14);
    EXPECT_EQ(paginar_tienda(0, -1), ARTICULO_REPARAR);
}

TEST_F(Tienda, SinArmasEnVentaLaPaginaSeQueda)
{
    armas_jugador[3].precio = -1;
    armas_jugador[5].precio = -5;
    // Forwards from the repair and backwards from the bomb the step goes into the weapons. With
    // none on sale it returns the page it started from and does not go on to the other item.
    EXPECT_EQ(paginar_tienda(ARTICULO_REPARAR, 1), ARTICULO_REPARAR);
    EXPECT_EQ(paginar_tienda(ARTICULO_BOMBA, -1), ARTICULO_BOMBA);
    // The two items still page to each other.
    EXPECT_EQ(paginar_tienda(ARTICULO_BOMBA, 1), ARTICULO_REPARAR);
    EXPECT_EQ(paginar_tienda(ARTICULO_REPARAR, -1), ARTICULO_BOMBA);
}

TEST_F(Tienda, TextosDeCadaArticulo)
{
    struct textos_tienda t;
    jugador.bombas = 2;
    preparar_textos_tienda(ARTICULO_BOMBA, &t);
    // Money and prices are right-aligned in nine places after "$ ", and amounts in four places. A
    // longer number widens its field and is not cut, as the extreme values at the end show.
    EXPECT_STREQ(t.dinero, "$      1000");
    EXPECT_STREQ(t.precio, "$       100 x    3");
    EXPECT_STREQ(t.cantidad, "   2 /    5");
    EXPECT_EQ(t.desc, jugador.bomba_especial.desc);

    preparar_textos_tienda(ARTICULO_REPARAR, &t);
    EXPECT_STREQ(t.precio, "$        50 x  100");
    // The second number is the most energy that can be held, 200. It is the same limit that the
    // repair cases in compras reach, and tienda_base does not set it.
    EXPECT_STREQ(t.cantidad, " 100 /  200");
    EXPECT_EQ(t.desc, jugador.reparar.desc);

    jugador.ammo[5] = 40;
    preparar_textos_tienda(5, &t);
    EXPECT_STREQ(t.precio, "$      1001 x   20");
    EXPECT_STREQ(t.cantidad, "  40 /  100");
    EXPECT_EQ(t.desc, armas_jugador[5].desc);

    armas_jugador[0].precio = 0;
    preparar_textos_tienda(0, &t);
    // Weapon 0 has a page because its price is 0, but it shows no figures: even the 9999 rounds
    // held read as N/A.
    EXPECT_STREQ(t.precio, "N/A");
    EXPECT_STREQ(t.cantidad, "N/A");

    // Extreme values still fit their fields.
    jugador.dinero = INT_MIN;
    armas_jugador[5].precio = INT_MAX;
    armas_jugador[5].cant_ammo = INT_MIN;
    preparar_textos_tienda(5, &t);
    EXPECT_STREQ(t.dinero, "$ -2147483648");
    EXPECT_STREQ(t.precio, "$ 2147483647 x -2147483648");
}

// The state a purchase or sale reads and changes.
struct estado {
    // Only weapons 3 and 5 are tracked, the two that tienda_base puts on sale. All the fields are
    // int, so the rows of the tables below depend on this order: money, bombs, energy, rounds of
    // 3, rounds of 5, selected weapon.
    int dinero, bombas, energia, ammo3, ammo5, arma;
};

// Sets only the six tracked values; prices, units and limits stay as they were, so a case calls
// tienda_base first.
void poner(const estado &e)
{
    jugador.dinero = e.dinero;
    jugador.bombas = e.bombas;
    jugador.energia = e.energia;
    jugador.ammo[3] = e.ammo3;
    jugador.ammo[5] = e.ammo5;
    jugador.arma_actual = e.arma;
}

// One string for the whole state lets a single comparison check the six values and print them all
// with their names when any of them differs.
std::string describir(const estado &e)
{
    return "dinero " + std::to_string(e.dinero) + " bombas " + std::to_string(e.bombas) +
           " energia " + std::to_string(e.energia) + " ammo3 " + std::to_string(e.ammo3) +
           " ammo5 " + std::to_string(e.ammo5) + " arma " + std::to_string(e.arma);
}

std::string actual()
{
    return describir({jugador.dinero, jugador.bombas, jugador.energia, jugador.ammo[3],
                      jugador.ammo[5], jugador.arma_actual});
}

// The refusals in English, which are also their keys in the language tables; the last test of the
// file asks for a Spanish entry for each.
const char *const DINERO = "You need more money";
const char *const MAXIMO = "You have the maximum";
const char *const CARGA = "You reached the maximum capacity of load";

// In a refused case `despues` is left as {} and is never compared, since the loop moves on after
// checking the text.
struct caso_compra {
    const char *nombre;
    estado antes;
    int articulo;
    const char *rechazo;  // NULL: bought
    estado despues;       // when bought
};

// Bombs and repairs are cut to the limit at full price: with 4 bombs and a limit of 5, a unit of 3
// costs 100 and adds only 1. Weapons are refused instead: 20 + 10 reaches the limit of 30 and is
// sold, 21 + 10 would be 31 and gives CARGA. The cases that fail on both counts show that money is
// checked first.
const caso_compra compras[] = {
    {"bomb, money exactly the price", {100, 0, 100, 0, 0, 0}, ARTICULO_BOMBA, nullptr,
     {0, 3, 100, 0, 0, 0}},
    {"bomb, one short", {99, 0, 100, 0, 0, 0}, ARTICULO_BOMBA, DINERO, {}},
    {"bomb, held at the most carried, full price", {1000, 4, 100, 0, 0, 0}, ARTICULO_BOMBA, nullptr,
     {900, 5, 100, 0, 0, 0}},
    {"bomb, already the most", {1000, 5, 100, 0, 0, 0}, ARTICULO_BOMBA, MAXIMO, {}},
    {"bomb, money refused before the maximum", {10, 5, 100, 0, 0, 0}, ARTICULO_BOMBA, DINERO, {}},
    {"repair, money refused before the maximum", {10, 0, 200, 0, 0, 0}, ARTICULO_REPARAR, DINERO,
     {}},
    {"repair, held at 200, full price", {1000, 0, 150, 0, 0, 0}, ARTICULO_REPARAR, nullptr,
     {950, 0, 200, 0, 0, 0}},
    {"repair, at 200", {1000, 0, 200, 0, 0, 0}, ARTICULO_REPARAR, MAXIMO, {}},
    {"repair, one short", {49, 0, 10, 0, 0, 0}, ARTICULO_REPARAR, DINERO, {}},
    {"weapon, exactly up to the most carried, becomes selected", {1000, 0, 100, 20, 0, 5}, 3,
     nullptr, {700, 0, 100, 30, 0, 3}},
    {"weapon, one round past the most", {1000, 0, 100, 21, 0, 0}, 3, CARGA, {}},
    {"weapon, money exactly the price", {300, 0, 100, 0, 0, 0}, 3, nullptr, {0, 0, 100, 10, 0, 3}},
    {"weapon, one short of an odd price", {1000, 0, 100, 0, 0, 0}, 5, DINERO, {}},
    {"weapon, money refused before the load", {299, 0, 100, 25, 0, 0}, 3, DINERO, {}},
};

TEST_F(Tienda, Compras)
{
    for (const caso_compra &c : compras) {
        SCOPED_TRACE(c.nombre);
        // Each purchase changes the globals, so every case starts again from the base state and
        // then sets its own values.
        tienda_base();
        poner(c.antes);
        // The refused cases pass here too: lack of money or room does not disable the purchase, it
        // is reported by rechazo_compra when asked.
        ASSERT_TRUE(compra_habilitada(c.articulo));
        const char *r = rechazo_compra(c.articulo);
        if (c.rechazo) {
            EXPECT_STREQ(r, c.rechazo);
            continue;
        }
        ASSERT_EQ(r, nullptr);
        // Reached only when rechazo_compra gave NULL, because the price and the limits on what may
        // be bought are judged there, before anything is applied.
        aplicar_compra(c.articulo);
        EXPECT_EQ(actual(), describir(c.despues));
    }
}

struct caso_venta {
    const char *nombre;
    estado antes;
    int arma;
    bool habilitada;
    estado despues;
};

// A sale takes one unit of rounds and pays half the price of a unit. In the first case 1001 / 2
// gives 500, so 1000 becomes 1500 and 20 rounds become 0. Weapon 0 ends up selected after every
// sale, even when another weapon was in use (3 while selling 5) or when rounds remain (45 - 20 =
// 25). Near the int limit the money stops at INT_MAX.
const caso_venta ventas[] = {
    {"half of an odd price, the basic gun selected", {1000, 0, 100, 0, 20, 3}, 5, true,
     {1500, 0, 100, 0, 0, 0}},
    {"one unit of two", {0, 0, 100, 0, 45, 5}, 5, true, {500, 0, 100, 0, 25, 0}},
    {"even price", {0, 0, 100, 10, 0, 3}, 3, true, {150, 0, 100, 0, 0, 0}},
    {"money held at the int limit", {INT_MAX - 10, 0, 100, 0, 20, 0}, 5, true,
     {INT_MAX, 0, 100, 0, 0, 0}},
    {"below one unit although above 0", {0, 0, 100, 0, 19, 0}, 5, false, {}},
    {"none at all", {0, 0, 100, 0, 0, 0}, 3, false, {}},
};

TEST_F(Tienda, Ventas)
{
    EXPECT_EQ(precio_venta(5), 500);
    EXPECT_EQ(precio_venta(3), 150);
    for (const caso_venta &c : ventas) {
        SCOPED_TRACE(c.nombre);
        tienda_base();
        poner(c.antes);
        // The comparison with 0 turns the answer into a bool that can be matched with the one in
        // the table. 19 rounds are below the unit of 20, so that sale must be disabled.
        ASSERT_EQ(venta_habilitada(c.arma) != 0, c.habilitada);
        if (!c.habilitada)
            continue;
        aplicar_venta(c.arma);
        EXPECT_EQ(actual(), describir(c.despues));
    }
}

TEST_F(Tienda, NadaPorNada)
{
    // Goods whose unit gives nothing, or whose price pays the buyer, are not for sale.
    armas_jugador[7].precio = 100;
    armas_jugador[7].cant_ammo = 0;
    armas_jugador[7].cant_ammo_max = 50;
    // With 50 rounds held, a plain "has at least one unit" would hold for a unit of 0 and for one
    // of -10. The sale must be disabled because of the unit itself, not for lack of rounds.
    jugador.ammo[7] = 50;
    EXPECT_EQ(paginar_tienda(5, 1), 7);  // shown, since its price is 0 or more
    EXPECT_FALSE(compra_habilitada(7));
    EXPECT_FALSE(venta_habilitada(7));
    armas_jugador[7].cant_ammo = -10;
    EXPECT_FALSE(compra_habilitada(7));
    EXPECT_FALSE(venta_habilitada(7));

    jugador.bomba_especial.cantidad = 0;
    EXPECT_FALSE(compra_habilitada(ARTICULO_BOMBA));
    // A negative price would add 50 to the buyer's money instead of taking it.
    jugador.reparar.precio = -50;
    EXPECT_FALSE(compra_habilitada(ARTICULO_REPARAR));

    // A unit that would pass the int range is refused, not wrapped.
    armas_jugador[3].cant_ammo_max = INT_MAX;
    armas_jugador[3].cant_ammo = 10;
    // INT_MAX - 5 + 10 does not fit in an int, and a wrapped sum would be negative and look well
    // under the limit. The 1000 money covers the price of 300, so the refusal can only come from
    // the load.
    jugador.ammo[3] = INT_MAX - 5;
    EXPECT_STREQ(rechazo_compra(3), CARGA);
    jugador.bomba_especial.cantidad = INT_MAX;
    jugador.max_ammo = INT_MAX;
    jugador.bombas = 10;
    // Applied directly, without asking rechazo_compra, to see the sum itself: 10 + INT_MAX must
    // stop at max_ammo, here also INT_MAX. The repair below does the same with 150 + INT_MAX,
    // which stops at 200.
    aplicar_compra(ARTICULO_BOMBA);
    EXPECT_EQ(jugador.bombas, INT_MAX);
    jugador.reparar.cantidad = INT_MAX;
    jugador.reparar.precio = 0;
    jugador.energia = 150;
    aplicar_compra(ARTICULO_REPARAR);
    EXPECT_EQ(jugador.energia, 200);
}

TEST_F(Tienda, BotonesDelDialogo)
{
    // One row more than FILAS_DIALOGO_TIENDA, for the closing row whose NULL procedure ends the
    // dialog.
    DIALOG d[FILAS_DIALOGO_TIENDA + 1];
    preparar_dialogo_tienda(d);
    ASSERT_EQ(d[FILAS_DIALOGO_TIENDA].proc, nullptr);
    struct textos_tienda t;

    // Weapon 0 can be neither bought nor sold at price 0, whatever rounds it holds. For weapon 5
    // the Sell button changes between 19 and 20 rounds, exactly one unit.
    struct {
        int articulo;
        int ammo5;
        bool comprar, vender;
    } casos[] = {
        {ARTICULO_BOMBA, 0, true, false},
        {ARTICULO_REPARAR, 0, true, false},
        {0, 0, false, false},
        {5, 0, true, false},
        {5, 19, true, false},
        {5, 20, true, true},
    };
    armas_jugador[0].precio = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.articulo);
        jugador.ammo[5] = c.ammo5;
        // The same rows are updated for every case, so D_DISABLED has to be cleared as well as
        // set: Buy is disabled for weapon 0 and must be enabled again for weapon 5.
        actualizar_dialogo_tienda(d, c.articulo, &t);
        EXPECT_EQ((d[FILA_TIENDA_COMPRAR].flags & D_DISABLED) == 0, c.comprar);
        EXPECT_EQ((d[FILA_TIENDA_VENDER].flags & D_DISABLED) == 0, c.vender);
        // Changing D_DISABLED must leave D_EXIT in place, since that flag is what makes a button
        // close the dialog and report its row.
        EXPECT_TRUE(d[FILA_TIENDA_COMPRAR].flags & D_EXIT);
        EXPECT_TRUE(d[FILA_TIENDA_VENDER].flags & D_EXIT);
        // Addresses are compared, not contents: the rows point into `t`, so it has to live as long
        // as the dialog is in use.
        EXPECT_EQ(d[FILA_TIENDA_DINERO].dp, (void *)t.dinero);
        EXPECT_EQ(d[FILA_TIENDA_CANTIDAD].dp, (void *)t.cantidad);
        EXPECT_EQ(d[FILA_TIENDA_PRECIO].dp, (void *)t.precio);
        EXPECT_EQ(d[FILA_TIENDA_DESCRIPCION].dp, (const void *)t.desc);
        EXPECT_EQ(d[FILA_TIENDA_IMAGEN].dp, (void *)t.bmp);
    }
    // The labels went through the translation; the value rows hold built texts.
    EXPECT_STREQ((const char *)d[FILA_TIENDA_COMPRAR].dp, get_config_text("Buy"));
    EXPECT_STREQ((const char *)d[FILA_TIENDA_ROTULO_DINERO].dp, get_config_text("Money"));
    EXPECT_EQ(d[FILA_TIENDA_FONDO].d1, 1);  // sunken panels
    EXPECT_EQ(d[FILA_TIENDA_MARCO].d1, 1);
    EXPECT_EQ(d[FILA_TIENDA_PANEL].d1, 0);
}

// The whole visit with the dialog and the alerts answered by the test.
TEST_F(Tienda, Visita)
{
    {
        SCOPED_TRACE("Esc keeps the shop open; paging; the focus on the row that closed");
        dialogos_falsos f;
        f.respuestas = {fila(-1), fila(FILA_TIENDA_SIGUIENTE), fila(FILA_TIENDA_SIGUIENTE),
                        fila(FILA_TIENDA_ANTERIOR), fila(FILA_TIENDA_OK)};
        // Each answer closes one showing of the dialog, so five answers give five entries. OK has
        // to come last, because it is what ends the visit.
        ejecutar_tienda();
        ASSERT_EQ(f.registro.size(), 5u);
        EXPECT_EQ(f.focos, (std::vector<int>{0, 0, FILA_TIENDA_SIGUIENTE, FILA_TIENDA_SIGUIENTE,
                                             FILA_TIENDA_ANTERIOR}));
        // Bomb, bomb again after Esc, repair, weapon 3, the repair again.
        const char *cantidades[] = {"   0 /    5", "   0 /    5", " 100 /  200", "   0 /   30",
                                    " 100 /  200"};
        for (int i = 0; i < 5; i++)
            EXPECT_NE(f.registro[i].find(cantidades[i]), std::string::npos) << f.registro[i];
        // rfind with position 0 can only match at the start, so this checks the prefix of the
        // entry.
        EXPECT_EQ(f.registro[0].rfind("dialogo <<|>>|Buy|Sell|Save|OK|Money|$      1000|", 0), 0u)
            << f.registro[0];
    }
    {
        SCOPED_TRACE("a purchase asked and answered No, then Yes");
        dialogos_falsos f;
        f.respuestas = {fila(FILA_TIENDA_COMPRAR), fila(FILA_TIENDA_COMPRAR), fila(FILA_TIENDA_OK)};
        // The alert answers are button numbers: 2 is No and 1 is Yes. The question is asked twice
        // but only the second buys, so 3 bombs and 900 money are left.
        f.respuestas_alerta = {2, 1};
        ejecutar_tienda();
        EXPECT_EQ(f.registro[1], "alerta Buy|-|Yes|No");
        EXPECT_EQ(jugador.bombas, 3);
        EXPECT_EQ(jugador.dinero, 900);
    }
    {
        SCOPED_TRACE("a weapon has its own question: No keeps everything, Yes buys and selects it");
        // The visit before left 3 bombs and 900 money, so the state is set again.
        tienda_base();
        dialogos_falsos f;
        f.respuestas = {fila(FILA_TIENDA_SIGUIENTE), fila(FILA_TIENDA_SIGUIENTE),
                        fila(FILA_TIENDA_COMPRAR), fila(FILA_TIENDA_COMPRAR), fila(FILA_TIENDA_OK)};
        f.respuestas_alerta = {2, 1};
        ejecutar_tienda();
        // Dialogs and alerts share one record in the order shown: bomb, repair and weapon 3 at 0
        // to 2, the question at 3, the dialog at 4, the question at 5 and the dialog after the
        // purchase at 6.
        ASSERT_EQ(f.registro.size(), 7u);
        EXPECT_NE(f.registro[2].find("   0 /   30"), std::string::npos) << f.registro[2];
        EXPECT_EQ(f.registro[3], "alerta Buy this weapon|-|Yes|No");
        EXPECT_NE(f.registro[4].find("$      1000|"), std::string::npos) << f.registro[4];
        EXPECT_EQ(f.registro[5], "alerta Buy this weapon|-|Yes|No");
        EXPECT_NE(f.registro[6].find("$       700|"), std::string::npos) << f.registro[6];
        EXPECT_EQ(jugador.ammo[3], 10);
        EXPECT_EQ(jugador.arma_actual, 3);
    }
    {
        SCOPED_TRACE("a refusal");
        tienda_base();
        jugador.dinero = 10;
        dialogos_falsos f;
        f.respuestas = {fila(FILA_TIENDA_COMPRAR), fila(FILA_TIENDA_OK)};
        ejecutar_tienda();
        EXPECT_EQ(f.registro[1], "alerta You need more money|-|OK|-");
        EXPECT_EQ(jugador.bombas, 0);
    }
    {
        SCOPED_TRACE("the last unit sold: Sell disabled, the focus back on the panel");
        tienda_base();
        jugador.ammo[5] = 20;
        jugador.arma_actual = 5;
        dialogos_falsos f;
        // One step back from the bomb is weapon 5, the last on sale. No alert answer is queued
        // here, and the sale is still expected to go through.
        f.respuestas = {fila(FILA_TIENDA_ANTERIOR), fila(FILA_TIENDA_VENDER), fila(FILA_TIENDA_OK)};
        ejecutar_tienda();
        // The price line stands as it is, half the price of 1001.
        EXPECT_EQ(f.registro[2], "alerta Sell this weapon|Price|$ 500|Yes|No");
        // The focus would return to the Sell row that closed the dialog, but that button is now
        // disabled, so it goes to row 0.
        EXPECT_EQ(f.focos, (std::vector<int>{0, FILA_TIENDA_ANTERIOR, 0}));
        EXPECT_EQ(jugador.ammo[5], 0);
        EXPECT_EQ(jugador.dinero, 1500);
        EXPECT_EQ(jugador.arma_actual, 0);
    }
}

TEST(TextosTienda, TodosTienenSuTraduccion)
{
    comprobar_textos_dialogo(dialogo_tienda, "the shop");
    const char *avisos[] = {"You need more money", "You have the maximum",
                            "You reached the maximum capacity of load", "Buy", "Buy this weapon",
                            "Sell this weapon", "Price", "Yes", "No", "OK"};
    comprobar_textos(avisos, sizeof avisos / sizeof avisos[0], "shop alerts");
}

}  // namespace
