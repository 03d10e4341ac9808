// The input modes an input channel can announce; each shows one control panel.
#pragma once

namespace core {

enum class InputType : int {
  car = 0,
  excavator = 1,
  dumperLoad = 2,
  dumperUnload = 3,
  disable = 4,
  leveler = 5,
  Roller = 6,
  AsphaltMixturesUnload = 7,
  WaterSpray = 8,
  FillWaterTank = 9,
  Crane = 10,
};

}  // namespace core
