#pragma once

class AppDelegate;

// The application object that the library-load hook made (null before it ran).
AppDelegate* getAppDelegate();
