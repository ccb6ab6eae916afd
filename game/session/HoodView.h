#pragma once
// Where the chase camera's hood view sits in each taxi, by car index (the order of the car
// list): the camera is given the value of the chosen car.
#include <glm/glm.hpp>

glm::vec3 TaxiHoodPosition(int car);
