#pragma once

// Registers the small UI widgets' behaviours: the grid layout and the offline overlay.
void RegisterWidgetTypes();
