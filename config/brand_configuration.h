#pragma once

// Sets the product's brand values in the program configuration; the main function calls it
// before anything else reads the configuration.
void initBrandConfiguration();
