// The per-frame sound list of an animation, read as the intro's flight plays.
#include <string>

#include "tests/fuzz/fuzz_cinema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    DATAFILE *dat = preparar_cinema_fuzz();
    DATAFILE *lista = find_datafile_object(dat, "sonidos_vuelo");
    if (!lista || tam < 1) return 0;
    // A copy: the player may clean the text where it lies.
    std::string texto((const char *)datos, tam);
    void *antes = lista->dat;
    long tam_antes = lista->size;
    lista->dat = &texto[0];
    lista->size = (long)texto.size();
    static const char guion[] = "keyboard_cancel_fli 0\nplay_fli 0 60 640 320 1 vuelo sonidos_vuelo\n";
    correr_guion_fuzz(guion, (long)sizeof guion - 1, dat);
    lista->dat = antes;
    lista->size = tam_antes;
    return 0;
}
