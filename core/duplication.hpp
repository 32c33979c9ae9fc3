// Changing the number of simulated molecules of a running flow by a factor F, so that each
// simulated molecule afterwards stands for 1/F as many real molecules (the caller divides FNUM
// by F). The flow itself stays the same: every rate that counts simulated molecules follows F.
#pragma once

// F > 1 adds copies: each molecule present gets F - 1 copies, the fraction of the
// last one by chance (F = 2: exactly one copy each; F = 2.5: one copy each and a second copy for
// about half). F <= 1 keeps each molecule with probability F (F = 1 keeps all). Every side entry
// rate and remainder, every entry-line rate and remainder, the molecule-file entry rate FENT, the
// outgassing rates and remainders of the solid intervals and their total TOUTGAS are multiplied
// by F. A copy shares its molecule's position, velocity, internal energies, cell and time. The
// molecule index is rebuilt (INDEX_ALL, or RESET_CONT_INDEX with continuous indexing).
void DUPLICATION(float F);
