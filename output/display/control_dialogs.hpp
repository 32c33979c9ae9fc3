// The modeless control dialogs of a run: their numbers, the dialog of each kind of units, and
// where they stand on the screen. SETUP_RUN_DISPLAY shows them, DISPLAY_DIALOG_EVENTS reads them
// and the point values fill them.
#pragma once

#include <cstdint>

#include "resources/dialog_names.hpp"

constexpr int32_t kSteadyOutputDialog = 128, kUnsteadyOutputDialog = 122, kUnitsDialog = 129;
constexpr int32_t kFlowPropertyDialog = 124, kSurfacePropertyDialog = 127, kProgressLogDialog = 120;
// Dialogs by units (SI, US, ratios): the point values, and the force families of axially
// symmetric flow, of plane flow with an axis or plane of symmetry at the minimum y, and of other
// plane flow.
constexpr int32_t kPointDialogs[3] = {125, 117, 119};
constexpr int32_t kAxiForceDialogs[3] = {126, 131, 130};
constexpr int32_t kSymmetricForceDialogs[3] = {159, 121, 133};
constexpr int32_t kPlaneForceDialogs[3] = {123, 118, 132};
// The radios of each three-way group: units SI, US, ratios; half shown upper, lower, full.
constexpr int32_t kThreeWayRadios[3] = {dlg::output_units::si, dlg::output_units::us, dlg::output_units::ratios};
static_assert(kThreeWayRadios[0] == dlg::axi_forces::upper_half && kThreeWayRadios[1] == dlg::axi_forces::lower_half &&
              kThreeWayRadios[2] == dlg::axi_forces::full_flow &&
              dlg::axi_forces::upper_half == dlg::axi_coefficients::upper_half &&
              dlg::axi_forces::upper_half == dlg::symmetric_forces::upper_half &&
              dlg::axi_forces::upper_half == dlg::symmetric_coefficients::upper_half);
// The surface spin of every force dialog.
static_assert(dlg::plane_forces::surface == dlg::plane_coefficients::surface &&
              dlg::plane_forces::surface == dlg::symmetric_forces::surface &&
              dlg::plane_forces::surface == dlg::symmetric_coefficients::surface &&
              dlg::plane_forces::surface == dlg::axi_forces::surface &&
              dlg::plane_forces::surface == dlg::axi_coefficients::surface);

constexpr float kFeetPerMetre = 3.28084f;

// 0, 1, 2 for units 1 (SI), 2 (US), 3 (ratios); 0 for any other value.
inline int32_t units_index(int32_t units) { return units >= 1 && units <= 3 ? units - 1 : 0; }

// The force dialog of the flow for the units given, and whether its family has the half-flow
// radios (axially symmetric flow, or an axis or plane of symmetry at the minimum y).
int32_t force_dialog(int32_t units);
bool force_dialog_has_half();

// Shows the selected dialog modeless at a screen position in units 0..9999.
void show_control_dialog_at(int32_t x, int32_t y);
