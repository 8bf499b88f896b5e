// Fakes of the dialog runners for the logic tests: while a dialogos_falsos lives, every popup,
// do_dialog, alert and awaited key of the game is logged and answered from its queues instead
// of reaching a screen. Header only, so the world tests can use it as well.
#ifndef PRUEBAS_MENUS_FALSOS_H
#define PRUEBAS_MENUS_FALSOS_H

#include <allegro.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "menus/configuracion.h"
#include "menus/dialogos.h"
#include "menus/tema.h"

struct dialogos_falsos {
    // "popup A|B|C" or "dialogo A|B|C" (the texts of the text, button and check rows, in row
    // order), "alerta s1|s2|b1|b2" (NULL shown as -), "alerta s1|s2|s3|b1|b2" when the alert
    // has a third line.
    std::vector<std::string> registro;
    // One answer per dialog, which may change the rows first; an empty queue answers with the
    // last exit button, so a looping dialog always ends.
    std::deque<std::function<int(DIALOG *)>> respuestas;
    std::deque<int> respuestas_alerta;  // empty: 1
    std::deque<int> teclas;             // readkey values; empty: Esc
    std::vector<int> focos;             // the focus each dialog was run with
    std::function<void(void)> al_abrir; // runs in every dialog and alert, e.g. to look at the palette

    dialogos_falsos()
    {
        actual() = this;
        popup_antes = correr_popup;
        dialogo_antes = correr_dialogo;
        alerta_antes = correr_alerta;
        tecla_antes = esperar_tecla;
        correr_popup = [](DIALOG *d, int f) { return actual()->correr("popup", d, f); };
        correr_dialogo = [](DIALOG *d, int f) { return actual()->correr("dialogo", d, f); };
        correr_alerta = [](const char *s1, const char *s2, const char *s3, const char *b1,
                           const char *b2, int c1, int c2) {
            return actual()->alertar(s1, s2, s3, b1, b2);
        };
        esperar_tecla = []() {
            dialogos_falsos *f = actual();
            f->registro.push_back(keypressed() ? "tecla con buffer" : "tecla");
            if (f->teclas.empty())
                return KEY_ESC << 8;
            int k = f->teclas.front();
            f->teclas.pop_front();
            return k;
        };
    }
    ~dialogos_falsos()
    {
        correr_popup = popup_antes;
        correr_dialogo = dialogo_antes;
        correr_alerta = alerta_antes;
        esperar_tecla = tecla_antes;
        actual() = nullptr;
    }

    static std::string textos(const DIALOG *d)
    {
        std::string s;
        for (; d->proc; d++) {
            if (d->proc != tema_text_proc && d->proc != tema_button_proc &&
                d->proc != tema_check_proc && d->proc != tecla_button_proc)
                continue;
            if (!s.empty())
                s += "|";
            s += d->dp ? (const char *)d->dp : "-";
        }
        return s;
    }

  private:
    int (*popup_antes)(DIALOG *, int);
    int (*dialogo_antes)(DIALOG *, int);
    int (*alerta_antes)(const char *, const char *, const char *, const char *, const char *,
                        int, int);
    int (*tecla_antes)(void);

    static dialogos_falsos *&actual()
    {
        static dialogos_falsos *f = nullptr;
        return f;
    }

    int correr(const char *tipo, DIALOG *d, int foco)
    {
        registro.push_back(std::string(tipo) + " " + textos(d));
        focos.push_back(foco);
        if (al_abrir)
            al_abrir();
        if (!respuestas.empty()) {
            std::function<int(DIALOG *)> r = respuestas.front();
            respuestas.pop_front();
            return r(d);
        }
        int ultimo = -1;
        for (int i = 0; d[i].proc; i++)
            if (d[i].flags & D_EXIT)
                ultimo = i;
        return ultimo;
    }

    int alertar(const char *s1, const char *s2, const char *s3, const char *b1, const char *b2)
    {
        std::string s = "alerta ";
        const char *t[5] = {s1, s2, s3, b1, b2};
        for (int i = 0; i < 5; i++) {
            if (i == 2 && !s3)
                continue;
            s += std::string(i ? "|" : "") + (t[i] ? t[i] : "-");
        }
        registro.push_back(s);
        if (al_abrir)
            al_abrir();
        if (respuestas_alerta.empty())
            return 1;
        int r = respuestas_alerta.front();
        respuestas_alerta.pop_front();
        return r;
    }
};

// An answer that closes the dialog with row n.
inline std::function<int(DIALOG *)> fila(int n)
{
    return [n](DIALOG *) { return n; };
}

#endif
